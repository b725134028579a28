// Drives the machine's own Chromium headless (puppeteer-core; no browser is ever downloaded) over
// pages that tools/web/serve.py serves on loopback: real touch and mouse input through the DevTools
// protocol, screenshots, every console error and failed request collected, and the frames each page
// draws timed from inside the page the same way for every page (see FRAME_PROBE).
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import readline from "node:readline";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
export const repoRoot = path.resolve(here, "../..");

export const VIEWPORTS = {
  phone: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  desktop: { width: 1280, height: 800, deviceScaleFactor: 1, isMobile: false, hasTouch: false },
};

// The browser: CHROMIUM, else the first chromium on PATH.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error("no chromium on PATH (apt-get install chromium, or set CHROMIUM)");
}

// Starts tools/web/serve.py on a free loopback port: resolves to { url, stop }.
export function serve(root, mounts = {}) {
  const args = [path.join(here, "serve.py"), root, "--port", "0", "--quiet"];
  for (const [prefix, folder] of Object.entries(mounts)) args.push("--mount", `${prefix}=${folder}`);
  const child = spawn("python3", args, { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    child.once("exit", (code) => reject(new Error(`serve.py exited with ${code}`)));
    readline.createInterface({ input: child.stdout }).once("line", (line) => {
      const url = line.split(" ").pop();
      resolve({ url, stop: () => child.kill() });
    });
  });
}

// A fresh profile each launch (no cache, no stored data from an earlier run), removed on close.
// SwiftShader stands in for the GPU.
export async function launch() {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), "pocketduo-chromium-"));
  const args = [
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-quic",
  ];
  // Chromium's sandbox refuses to start as root; as any other user it stays on.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    userDataDir,
    args,
    defaultViewport: null,
    protocolTimeout: 120000,
  });
  return {
    browser,
    async close() {
      await browser.close().catch(() => {});
      fs.rmSync(userDataDir, { recursive: true, force: true });
    },
  };
}

// Runs in every page before its own scripts. A frame is an animation-frame callback in which the
// page drew with WebGL (a clear or a draw call); for each it records when the callback started and
// ended. `first` is the end of the first such callback (a draw outside any callback counts from
// the next callback's start, when the browser composites it), in milliseconds from navigation;
// `firstPicture` is the same for the first frame with a draw call (not only a clear), and
// `firstScene` the app's scene after that frame (window.pocketduo.scene), so a frame that only
// clears is never taken for the app's first picture.
// The browser runs the next callback only once the GPU process (SwiftShader) has taken the last
// frame, so the time from one start to the next is the frame's whole cost, at least the display's
// 16.7 ms (WebGL's finish() does not wait for the drawing in Chromium, and with frames unthrottled
// the callbacks outrun the drawing: neither measures it).
const FRAME_PROBE = () => {
  const probe = { first: null, firstPicture: null, firstScene: null, starts: [], ends: [], context: null, drew: false };
  window.__frames = probe;
  for (const name of ["clear", "drawArrays", "drawElements", "drawArraysInstanced", "drawElementsInstanced",
    "drawRangeElements"]) {
    const original = WebGL2RenderingContext.prototype[name];
    if (!original) continue;
    const draws = name !== "clear";
    WebGL2RenderingContext.prototype[name] = function (...args) {
      probe.context = this;
      if (draws) probe.drew = true;
      return original.apply(this, args);
    };
  }
  // A frame's picture is in: `at` is when (ms from navigation).
  const drawn = (at) => {
    if (probe.first === null) probe.first = at;
    if (probe.drew && probe.firstPicture === null) {
      probe.firstPicture = at;
      probe.firstScene = window.pocketduo?.scene ?? null;
    }
    probe.context = null;
    probe.drew = false;
  };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    raf((time) => {
      const start = performance.now();
      if (probe.context) drawn(start); // drawn before this callback
      try {
        callback(time);
      } finally {
        if (probe.context) {
          const end = performance.now();
          drawn(end);
          probe.starts.push(start);
          probe.ends.push(end);
        }
      }
    });
};

// One tab in a viewport, with what it logged.
export class WebPage {
  // A new tab of `browser` (or of one of its contexts).
  static async open(browser, viewportName) {
    const page = await browser.newPage();
    const web = new WebPage(page, viewportName);
    await page.setViewport(VIEWPORTS[viewportName]);
    await page.evaluateOnNewDocument(FRAME_PROBE);
    return web;
  }

  constructor(page, viewportName) {
    this.page = page;
    this.viewport = VIEWPORTS[viewportName];
    this.viewportName = viewportName;
    this.errors = []; // console errors, uncaught exceptions, failed requests
    this.log = []; // every console line, for a failure's report
    page.on("console", (msg) => {
      this.log.push(`${msg.type()}: ${msg.text()}`);
      if (msg.type() === "error") this.errors.push(`console error: ${msg.text()}`);
    });
    page.on("pageerror", (err) => this.errors.push(`uncaught: ${err.message}`));
    page.on("requestfailed", (req) => this.errors.push(`request failed: ${req.url()} ${req.failure()?.errorText}`));
    page.on("response", (res) => {
      if (res.status() >= 400) this.errors.push(`HTTP ${res.status()}: ${res.url()}`);
    });
  }

  async goto(url) {
    await this.page.goto(url, { waitUntil: "load", timeout: 120000 });
  }

  async reload() {
    await this.page.reload({ waitUntil: "load", timeout: 120000 });
  }

  // Waits until `fn(arg)` (run in the page) is truthy and returns its value; throws `what` after
  // `seconds`.
  async until(what, fn, arg = null, seconds = 30) {
    try {
      const handle = await this.page.waitForFunction(fn, { timeout: seconds * 1000, polling: 100 }, arg);
      return await handle.jsonValue();
    } catch (err) {
      if (err.name === "TimeoutError") throw new Error(`${what} (not within ${seconds} s)`);
      throw err;
    }
  }

  // The app's answer to `name` (window.pocketduo.query, a JSON text or an object), as an object.
  query(name) {
    return this.page.evaluate((n) => {
      const answer = window.pocketduo.query(n);
      return typeof answer === "string" ? JSON.parse(answer) : answer;
    }, name);
  }

  evaluate(fn, arg) {
    return this.page.evaluate(fn, arg);
  }

  sleep(seconds) {
    return new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  }

  // A point of the engine's screen (drawable pixels, origin bottom left) as a point of the page
  // (CSS pixels, origin top left), through the canvas' box on the page.
  async toPage([x, y]) {
    const box = await this.page.evaluate(() => {
      const canvas = document.querySelector("canvas");
      const r = canvas.getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height, w: canvas.width, h: canvas.height };
    });
    return {
      x: box.left + (x * box.width) / box.w,
      y: box.top + ((box.h - y) * box.height) / box.h,
    };
  }

  // A finger's tap on a phone, a mouse click on the desktop, at an engine screen point; the
  // press is held for a few frames, as a person's is.
  async press(point) {
    const { x, y } = await this.toPage(point);
    if (this.viewport.hasTouch) {
      const touch = await this.page.touchscreen.touchStart(x, y);
      await this.sleep(0.08);
      await touch.end();
    } else {
      await this.page.mouse.move(x, y);
      await this.page.mouse.down();
      await this.sleep(0.08);
      await this.page.mouse.up();
    }
  }

  // A finger (or the mouse button) down at `from`, moved to `to` in steps over about 0.4 s, and
  // lifted there.
  async drag(from, to, steps = 12) {
    const a = await this.toPage(from);
    const b = await this.toPage(to);
    const at = (i) => [a.x + ((b.x - a.x) * i) / steps, a.y + ((b.y - a.y) * i) / steps];
    if (this.viewport.hasTouch) {
      const touch = await this.page.touchscreen.touchStart(a.x, a.y);
      for (let i = 1; i <= steps; ++i) {
        await this.sleep(0.033);
        await touch.move(...at(i));
      }
      await this.sleep(0.05);
      await touch.end();
    } else {
      await this.page.mouse.move(a.x, a.y);
      await this.page.mouse.down();
      for (let i = 1; i <= steps; ++i) {
        await this.sleep(0.033);
        await this.page.mouse.move(...at(i));
      }
      await this.sleep(0.05);
      await this.page.mouse.up();
    }
  }

  // A screenshot of the viewport at one image pixel per CSS pixel.
  async shot(file) {
    fs.mkdirSync(path.dirname(file), { recursive: true });
    const { width, height, deviceScaleFactor } = this.viewport;
    await this.page.screenshot({ path: file, clip: { x: 0, y: 0, width, height, scale: 1 / deviceScaleFactor } });
  }

  // What FRAME_PROBE recorded so far.
  frames() {
    return this.page.evaluate(() => ({ first: window.__frames.first, firstPicture: window.__frames.firstPicture,
      firstScene: window.__frames.firstScene, starts: window.__frames.starts, ends: window.__frames.ends }));
  }
}

// The median and the 90th percentile of a list of numbers.
export function spread(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { median: at(0.5), p90: at(0.9), count: sorted.length };
}
