#!/usr/bin/env node
// The web build's budgets, measured in headless Chromium (SwiftShader) beside the bare floor page
// (bench/web/bare_page.cpp: SDL2 + WebGL 2, clears and swaps) in the same run:
//   1. first load: every file the page fetches until its start panel is up, as transferred
//      (compressed, as tools/web/serve.py serves it), file by file; budget 12 MB in all;
//   2. navigation to the first drawn frame, the app against the bare page, alternating runs in
//      fresh browser contexts (no cache), medians; budget 2 x the bare page. The first drawn frame
//      is the end of the first animation frame that put the page's picture on the canvas with
//      WebGL: for the bare page its first clear (all it ever draws), for the app the first frame
//      with draw calls, which must be its start scene (a frame that only clears is no picture of
//      the app; see FRAME_PROBE in tools/web/browser.mjs);
//   3. frame time: the bare page, Tugwick level 120 and Goods Sort level 159, as the time from one
//      drawn frame to the next (the whole frame, drawing included; 16.7 ms at least, the display's
//      rate) and the main thread's work in each (median and 90th percentile), phone and desktop.
// Prints the figures; exits 1 when a budget is missed (never a test: a figure to read).
//   node bench/web/budgets.mjs [--dist build-web/dist] [--bare build-web/bare] [--runs 5] [--seconds 5]
//                              [--only transfer|first-frame|frame-time]
import path from "node:path";
import { parseArgs } from "node:util";
import { launch, repoRoot, serve, spread, WebPage } from "../../tools/web/browser.mjs";

const { values: opts } = parseArgs({
  options: {
    dist: { type: "string", default: path.join(repoRoot, "build-web/dist") },
    bare: { type: "string", default: path.join(repoRoot, "build-web/bare") },
    runs: { type: "string", default: "5" },
    seconds: { type: "string", default: "5" },
    only: { type: "string" },
  },
});
const TRANSFER_BUDGET = 12e6; // bytes
const FIRST_FRAME_BUDGET = 2; // times the bare page's
// The pages measured, as paths under the server. A level is opened as the game opens its stored
// level: the preference set (Tugwick stores the last level passed), then its scene.
const BARE = "bare/";
const START = "";
const LEVELS = [
  { name: "Tugwick level 120", pref: ["TUGWICK_LAST_LEVEL", 119], page: "?scene=LevelGame", game: "tugwick",
    ready: (t) => t?.ready && t.level === 120 },
  { name: "Goods Sort level 159", pref: ["level", 159], page: "?scene=Level", game: "goodssort",
    ready: (g) => g?.inLevel && g.level === 159 },
];

const server = await serve(opts.dist, { "/bare": opts.bare });
const url = (page) => server.url + page;
const kB = (bytes) => (bytes / 1000).toFixed(1).padStart(9) + " kB";
const ms = (value) => `${value.toFixed(1)} ms`;
let missed = 0;

// The start panel up, its loading screen gone.
const appStarted = (web) =>
  web.until("the start panel never showed", () => {
    const shown = (path) => {
      const answer = window.pocketduo.query(`widget:${path}`);
      const rect = typeof answer === "string" ? JSON.parse(answer) : answer;
      return rect !== null && rect.active !== false;
    };
    return window.pocketduo?.scene === "Start" && shown("Canvas/Panel/GoodsSort") && !shown("Canvas/StartLoading");
  }, null, 120);

// 1. What the first load transfers, file by file.
async function firstLoad(browser) {
  const web = await WebPage.open(browser, "phone");
  const cdp = await web.page.createCDPSession();
  await cdp.send("Network.enable");
  const files = new Map();
  cdp.on("Network.responseReceived", (e) => {
    files.set(e.requestId, { url: e.response.url, encoding: e.response.headers["content-encoding"] ??
      e.response.headers["Content-Encoding"] ?? "", size: 0, bytes: 0 });
  });
  cdp.on("Network.dataReceived", (e) => {
    const file = files.get(e.requestId);
    if (file) file.size += e.dataLength;
  });
  cdp.on("Network.loadingFinished", (e) => {
    const file = files.get(e.requestId);
    if (file) file.bytes = e.encodedDataLength;
  });
  await web.goto(url(START));
  await appStarted(web);
  await web.sleep(2); // anything the panel asks for right after it shows
  console.log("first load, as transferred (file, encoding, transferred, decoded):");
  let total = 0;
  for (const file of [...files.values()].sort((a, b) => b.bytes - a.bytes)) {
    total += file.bytes;
    const name = file.url.startsWith(server.url) ? file.url.slice(server.url.length) || "/" : file.url;
    console.log(`  ${name.padEnd(40)} ${(file.encoding || "-").padEnd(5)} ${kB(file.bytes)} ${kB(file.size)}`);
  }
  const ok = total <= TRANSFER_BUDGET;
  if (!ok) ++missed;
  console.log(`  ${"in all".padEnd(46)} ${kB(total)}   budget ${kB(TRANSFER_BUDGET)}: ${ok ? "within" : "MISSED"}`);
  await web.page.close();
}

// 2. Navigation to the first drawn frame, the app beside the bare page.
const FIRST_PICTURE = {
  bare: () => window.__frames.first, // it only clears
  app: () => window.__frames.firstPicture && [window.__frames.firstPicture, window.__frames.firstScene],
};
async function firstFrame(browser) {
  const times = { bare: [], app: [] };
  const arrivals = { bare: [], app: [] }; // per run: when each file had arrived
  const runs = Number(opts.runs);
  for (let run = -1; run < runs; ++run) { // run -1 warms the browser up (its GPU process, the first context)
    for (const [name, page] of [["bare", BARE], ["app", START]]) {
      const context = await browser.createBrowserContext(); // its own cache: a first visit each time
      const web = await WebPage.open(context, "phone");
      await web.goto(url(page));
      let first = await web.until("no frame was drawn", FIRST_PICTURE[name], null, 120);
      if (name === "app") {
        const [at, scene] = first;
        if (scene !== "Start") throw new Error(`the app's first picture was of the scene "${scene}", not the start scene`);
        first = at;
      }
      if (run >= 0) times[name].push(first);
      arrivals[name].push(await web.evaluate(() => performance.getEntriesByType("resource")
        .map((r) => `${r.name.split("/").pop()} ${r.responseEnd.toFixed(0)}`).join(", ")));
      await context.close();
    }
  }
  const bare = spread(times.bare).median;
  const app = spread(times.app).median;
  const ok = app <= FIRST_FRAME_BUDGET * bare;
  if (!ok) ++missed;
  console.log(`navigation to the first drawn frame (phone, median of ${runs} fresh visits):`);
  console.log(`  bare page ${ms(bare)} (${times.bare.map((t) => t.toFixed(0)).join(", ")})`);
  console.log(`  app       ${ms(app)} (${times.app.map((t) => t.toFixed(0)).join(", ")})`);
  console.log(`  ${(app / bare).toFixed(2)} x the bare page, budget ${FIRST_FRAME_BUDGET} x: ${ok ? "within" : "MISSED"}`);
  console.log(`  files arrived (ms), last run: bare ${arrivals.bare.at(-1)}; app ${arrivals.app.at(-1)}`);
}

// 3. Frame times.
async function frameTimes(browser, viewportName) {
  const seconds = Number(opts.seconds);
  console.log(`frame time, ${viewportName} (${seconds} s each; frame to frame | main thread's work in it):`);
  for (const { name, pref, page, game, ready } of [{ name: "bare page", page: BARE }, ...LEVELS]) {
    const web = await WebPage.open(browser, viewportName);
    if (pref) {
      await web.goto(url(START));
      await web.until("the page never got ready", () => window.pocketduo?.ready && window.pocketduo.storage !== "pending",
        null, 120);
      const syncs = await web.evaluate(() => window.pocketduo.syncs ?? 0);
      await web.evaluate(([key, value]) => window.pocketduo.setPref(key, value), pref);
      await web.until("the level was never stored", (before) => window.pocketduo.syncs > before &&
        window.pocketduo.storeSynced, syncs, 30);
    }
    await web.goto(url(page));
    if (game) {
      const until = Date.now() + 120000;
      while (!(await web.query(game).then(ready, () => false))) {
        if (Date.now() > until) throw new Error(`${name} never stood ready`);
        await web.sleep(0.2);
      }
    }
    await web.until("no frame was drawn", () => window.__frames.first, null, 120);
    await web.sleep(2); // past the level's entrance
    const before = (await web.frames()).starts.length;
    await web.sleep(seconds);
    const frames = await web.frames();
    const starts = frames.starts.slice(before);
    const work = frames.ends.slice(before).map((end, i) => end - starts[i]);
    const interval = spread(starts.slice(1).map((start, i) => start - starts[i]));
    const busy = spread(work);
    console.log(`  ${name.padEnd(22)} ${ms(interval.median)} median, ${ms(interval.p90)} p90 | ` +
      `${ms(busy.median)} median, ${ms(busy.p90)} p90 (${starts.length} frames)`);
    await web.page.close();
  }
}

try {
  const session = await launch();
  const measured = (part) => !opts.only || opts.only === part;
  if (measured("transfer")) await firstLoad(session.browser);
  if (measured("first-frame")) await firstFrame(session.browser);
  if (measured("frame-time"))
    for (const viewportName of ["phone", "desktop"]) await frameTimes(session.browser, viewportName);
  await session.close();
} finally {
  server.stop();
}
process.exit(missed ? 1 : 0);
