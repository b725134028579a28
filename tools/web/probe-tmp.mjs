import { launch, serve, WebPage } from "./browser.mjs";
const server = await serve("/tmp/webdata-trace/dist");
const s = await launch();
for (let i = 0; i < 6; ++i) {
  const ctx = await s.browser.createBrowserContext();
  const web = await WebPage.open(ctx, "phone");
  const logs = []; web.page.on("console", (m) => logs.push(m.text()));
  await web.goto(server.url);
  await web.until("f", () => window.__frames.firstPicture, null, 60);
  const r = await web.evaluate(() => [performance.getEntriesByType("mark").map(m => `${m.name} ${m.startTime.toFixed(0)}`).join(", "),
     performance.getEntriesByType("resource").map(r => `${r.name.split("/").pop()} ${r.responseEnd.toFixed(0)}`).join(", "), window.__frames.firstPicture.toFixed(0)]);
  console.log(r.join(" | ")); if (i == 5) console.log(logs.join("\n"));
  await ctx.close();
}
await s.close(); server.stop(); process.exit(0);
