#!/usr/bin/env node
// Plays the web build in headless Chromium as a player would, in a phone viewport (390 x 844 at
// device pixel ratio 3, touch) and a desktop one (mouse), with real input events:
//   - the start panel, Goods Sort, level 1 won by dragging the goods along the tutorial hand's
//     gestures, the level-passed panel, its next button, level 2 built;
//   - the page reloaded: the Goods Sort menu shows level 2 and the same gold and stars (IndexedDB
//     kept them);
//   - the start panel, Tugwick, level 1 cleared by tapping hooks, the clear screen, its coins paid
//     into the counter;
//   - nothing on the console is an error, and no request failed.
// The page says where things are (window.pocketduo.query: widget rects, the tutorial's gestures,
// the hooks whose way is clear); every press is a touch or mouse event through the DevTools
// protocol at that point, mapped onto the canvas here.
//   node tools/web/check.mjs [--dist build-web/dist] [--out DIR] [--viewports phone,desktop] [--docs DIR]
// Screenshots go to --out (a fresh temporary folder by default); --docs also copies the ones the
// README shows there as web-<viewport>-<name>.png. Exit code 0 when every check passed.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { parseArgs } from "node:util";
import { launch, repoRoot, serve, WebPage } from "./browser.mjs";

const { values: opts } = parseArgs({
  options: {
    dist: { type: "string", default: path.join(repoRoot, "build-web/dist") },
    out: { type: "string" },
    viewports: { type: "string", default: "phone,desktop" },
    docs: { type: "string" },
  },
});
const out = opts.out ?? fs.mkdtempSync(path.join(os.tmpdir(), "pocketduo-web-check-"));
// The screenshots the README shows, by viewport.
const DOC_SHOTS = {
  phone: ["start", "goodssort-level1", "goodssort-victory", "goodssort-level2", "goodssort-menu-reloaded",
    "tugwick-level1", "tugwick-clear", "tugwick-paid"],
  desktop: ["goodssort-level1", "tugwick-clear"],
};

let passed = 0;
let failed = 0;
function check(what, ok, detail = "") {
  if (ok) ++passed;
  else ++failed;
  console.log(`${ok ? "ok" : "FAILED"}: ${what}${detail ? ` (${detail})` : ""}`);
  return ok;
}

// Asks `name` every 0.1 s until `test(answer)` holds (the answer may be null: no such widget shown);
// returns that answer, throws `what` after `seconds`.
async function poll(web, what, name, test, seconds = 30) {
  const until = Date.now() + seconds * 1000;
  let answer = null;
  while (Date.now() < until) {
    answer = await web.query(name).catch(() => undefined); // the page not up yet
    if (answer !== undefined && test(answer)) return answer;
    await web.sleep(0.1);
  }
  throw new Error(`${what} (not within ${seconds} s; last answer ${JSON.stringify(answer)})`);
}

// A widget's answer: null when it is not shown (some answers say so with "active": false).
const shown = (rect) => rect !== null && rect.active !== false;
const center = (rect) => [rect.x + rect.w / 2, rect.y + rect.h / 2];

// The widget at `objectPath` once it is shown; returns its rect.
const widget = (web, what, objectPath, seconds) =>
  poll(web, what, `widget:${objectPath}`, shown, seconds);

// The start panel, once its loading screen has gone.
async function startPanel(web) {
  await web.until("the wasm never started", () => window.pocketduo && window.pocketduo.scene === "Start", null, 90);
  await poll(web, "the start panel's loading screen never went", "widget:Canvas/StartLoading", (l) => !shown(l), 60);
  return widget(web, "the start panel's buttons never showed", "Canvas/Panel/GoodsSort", 30);
}

async function openStart(web, url) {
  await web.goto(url);
  return startPanel(web);
}

async function openGoodsSortMenu(web) {
  const button = await widget(web, "no Goods Sort button on the start panel", "Canvas/Panel/GoodsSort");
  await web.press(center(button));
  return poll(web, "the Goods Sort menu never showed", "goodssort", (g) => g?.menuReady, 60);
}

async function goodsSort(web, url, shot) {
  await openStart(web, url);
  await web.sleep(0.5);
  await shot("start");
  const menu = await openGoodsSortMenu(web);
  check("the Goods Sort menu opens from the start panel on level 1", menu.level === 1, menu.menuLevelText);
  await shot("goodssort-menu");
  const levelButton = await widget(web, "no level button on the menu", "Canvas/MainPanel/LevelButton");
  await web.press(center(levelButton));
  const level = await poll(web, "level 1 never showed with the tutorial's gestures", "goodssort",
    (g) => g?.inLevel && g.gestures?.length === 2, 60);
  await web.sleep(1); // the tutorial's shelves are dealt
  await shot("goodssort-level1");
  for (const [x0, y0, x1, y1] of level.gestures) {
    await web.drag([x0, y0], [x1, y1]);
    await web.sleep(1.5);
  }
  const won = await poll(web, "the level-passed panel never showed", "goodssort", (g) => g?.victoryShown, 15)
    .catch((err) => (check("level 1 won by dragging the goods", false, err.message), null));
  if (!won) return null;
  check("level 1 won by dragging the goods: the level-passed panel shows", true);
  await web.sleep(1.5); // the panel's entrance
  await shot("goodssort-victory");
  const next = await widget(web, "no next button on the level-passed panel", "Canvas/VictoryPanel/Box/NextLevel");
  await web.press(center(next));
  const label = await poll(web, "level 2 never showed", "widget:Canvas/UpperPanel/Level",
    (l) => /2/.test(l?.text ?? ""), 30);
  const after = await poll(web, "level 2 not in play", "goodssort", (g) => g?.inLevel && !g.victoryShown, 30);
  await web.sleep(1);
  await shot("goodssort-level2");
  check("next shows level 2", after.level === 2, `label "${label.text}", level ${after.level}`);
  return after;
}

async function reloaded(web, before, shot) {
  const storage = await web.evaluate(() => window.pocketduo.storage);
  check("the data folder is in IndexedDB", storage === "indexeddb", storage);
  await web.until("the store never synced", () => window.pocketduo.storeSynced === true, null, 15);
  await web.reload();
  await startPanel(web);
  const menu = await openGoodsSortMenu(web);
  await web.sleep(0.5);
  await shot("goodssort-menu-reloaded");
  check("after the reload the menu shows level 2", menu.level === 2 && /2/.test(menu.menuLevelText ?? ""),
    `"${menu.menuLevelText}"`);
  // The stars earned by the pass tell a kept store from a fresh one (whose gold is the same).
  const digits = (text) => String(text).replace(/\D/g, "");
  check("after the reload the menu shows the same gold and stars", menu.gold === before.gold &&
    digits(menu.menuGoldText) === String(before.gold) && before.stars > 0 && menu.stars === before.stars &&
    digits(menu.menuStarText) === String(before.stars),
    `gold ${before.gold} and stars ${before.stars} before, "${menu.menuGoldText}" and "${menu.menuStarText}" now`);
}

async function tugwick(web, url, shot) {
  await openStart(web, url);
  const button = await widget(web, "no Tugwick button on the start panel", "Canvas/Panel/Tugwick");
  await web.press(center(button));
  const menu = await poll(web, "the Tugwick menu never showed", "tugwick", (t) => t?.menuReady, 60);
  await shot("tugwick-menu");
  const levelMode = await widget(web, "no level mode button on the Tugwick menu", "Menu/LevelMode");
  await web.press(center(levelMode));
  await poll(web, "level 1 never stood ready", "tugwick", (t) => t?.ready && t.takesPulls && t.level === 1, 60);
  await web.sleep(0.5);
  await shot("tugwick-level1");
  // One hook at a time, each tapped once its way is clear and no other is on its way out.
  let taps = 0;
  const until = Date.now() + 90 * 1000;
  let state = null;
  while (Date.now() < until) {
    state = await web.query("tugwick");
    if (state.panel === "ClearPanel") break;
    if (state.takesPulls && state.pulls.length > 0 && !state.moving) {
      await web.press(state.pulls[0]);
      ++taps;
      await web.sleep(0.6);
    } else {
      await web.sleep(0.1);
    }
  }
  if (!check("level 1 cleared by taps: the clear screen shows", state?.panel === "ClearPanel", `${taps} taps`)) return;
  const take = await poll(web, "the clear screen's take button never showed", "tugwick", (t) => t?.take, 10);
  await web.sleep(1.5); // its buttons fade in
  await shot("tugwick-clear");
  await web.press(take.take);
  const paid = await poll(web, "the coins never all landed", "tugwick", (t) => t?.coinsInFlight === 0 && t.goOn, 15);
  await web.sleep(1); // the next-level button fades in
  await shot("tugwick-paid");
  check("the clear screen's coins are counted", paid.coins > menu.coins, `${menu.coins} → ${paid.coins}`);
}

async function runViewport(server, viewportName) {
  console.log(`--- ${viewportName}`);
  const session = await launch();
  const web = await WebPage.open(session.browser, viewportName);
  const shot = (name) => web.shot(path.join(out, `${viewportName}-${name}.png`));
  const flows = [
    ["Goods Sort", async () => {
      const level2 = await goodsSort(web, server.url, shot);
      if (level2) await reloaded(web, level2, shot);
    }],
    ["Tugwick", () => tugwick(web, server.url, shot)],
  ];
  for (const [name, flow] of flows) {
    try {
      await flow();
    } catch (err) {
      check(`${name} (${viewportName})`, false, err.message);
      await shot(`${name.toLowerCase().replace(/ /g, "")}-failed`).catch(() => {});
    }
  }
  check(`no console error, uncaught exception or failed request (${viewportName})`, web.errors.length === 0,
    web.errors.slice(0, 10).join("; "));
  if (failed) fs.writeFileSync(path.join(out, `${viewportName}-console.log`), web.log.join("\n") + "\n");
  await session.close();
}

const server = await serve(opts.dist);
try {
  for (const viewportName of opts.viewports.split(",")) await runViewport(server, viewportName);
} finally {
  server.stop();
}
if (opts.docs) {
  for (const [viewportName, names] of Object.entries(DOC_SHOTS)) {
    for (const name of names) {
      const file = path.join(out, `${viewportName}-${name}.png`);
      if (fs.existsSync(file)) fs.copyFileSync(file, path.join(opts.docs, `web-${viewportName}-${name}.png`));
    }
  }
}
console.log(`screenshots: ${out}`);
console.log(`web: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
