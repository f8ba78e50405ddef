// What the browser tests share: a static server for the built page on a free
// loopback port, headless Chromium as a 412x915 portrait phone (DPR 2.625,
// touch), real CDP touches, and the game's state read through the page.
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import os from "node:os";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

export const DIST = process.env.SKYLING_WEB_DIST || fileURLToPath(new URL("../../build-web/dist", import.meta.url));
export const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
const TYPES = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml", ".json": "application/json",
};

export function startServer(dir = DIST) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, `http://${req.headers.host}`);
    let file = path.join(dir, decodeURIComponent(url.pathname));
    if (!file.startsWith(dir)) { res.writeHead(403).end(); return; }
    if (url.pathname.endsWith("/")) file = path.join(file, "index.html");
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404).end(); return; }
      res.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream", "Cache-Control": "no-store" });
      res.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

export function urlOf(server, query = "") {
  const { address, port } = server.address();
  return `http://${address}:${port}/${query}`;
}

export async function launch() {
  const args = ["--headless=new", "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--disable-gpu-sandbox", "--no-first-run", "--no-default-browser-check", "--mute-audio"];
  // Chromium's sandbox cannot start as root (CI runs as root).
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args,
    userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), "skyling-chromium-")),
    protocolTimeout: 120000,
  });
}

// A phone page that records what the console and the page report.
export async function openPhone(browser, { context } = {}) {
  const page = await (context || browser).newPage();
  await page.emulate({ viewport: PHONE, userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36" });
  page.consoleLines = [];
  page.problems = [];
  page.on("console", (m) => {
    page.consoleLines.push(m.text());
    if (m.type() === "error") page.problems.push("console error: " + m.text());
  });
  page.on("pageerror", (e) => page.problems.push("page error: " + e.message + (process.env.SKYLING_STACKS ? "\n" + e.stack : "")));
  page.cdp = await page.createCDPSession();
  return page;
}

export async function load(page, url) {
  await page.goto(url, { waitUntil: "load" });
  await page.evaluate(() => window.skyling.ready);
}

export const dump = (page) => page.evaluate(() => window.skyling.dumpState());

// Waits (game frames go on) until test(dump) holds; returns that dump.
export async function until(page, test, what, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    last = await dump(page);
    if (test(last)) return last;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`timed out waiting for ${what}; last state: scene ${last && last.scene}, ` +
    `levelState ${last && last.levelState}, views ${last && JSON.stringify(Object.keys(last.views || {}).filter((v) => last.views[v].open))}`);
}

// Drawing-buffer pixels (the dump's rects, from the top left) to CSS pixels.
export async function toCss(page, x, y) {
  return page.evaluate((x, y) => {
    const c = document.getElementById("canvas");
    const r = c.getBoundingClientRect();
    return [r.left + (x * r.width) / c.width, r.top + (y * r.height) / c.height];
  }, x, y);
}

const touch = (page, type, points) =>
  page.cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points.map(([x, y]) => ({ x, y, id: 1 })) });

export async function tap(page, x, y) {
  await touch(page, "touchStart", [[x, y]]);
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  await touch(page, "touchEnd", []);
}

// Presses the centre of a widget of a view, by its rect in the dump.
export async function tapWidget(page, view, widget) {
  const state = await dump(page);
  const w = state.views[view] && state.views[view].widgets[widget];
  if (!w || !w.rect) throw new Error(`no rect for ${view}.${widget}`);
  const [x, y] = await toCss(page, w.rect[0] + w.rect[2] / 2, w.rect[1] + w.rect[3] / 2);
  await tap(page, x, y);
}

// A finger down at (x0, y), moved to (x1, y) over `steps` frames, held, then lifted.
export async function drag(page, x0, x1, y, steps = 12, holdFrames = 10) {
  const frame = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(r)));
  await touch(page, "touchStart", [[x0, y]]);
  await frame();
  for (let i = 1; i <= steps; i++) {
    await touch(page, "touchMove", [[x0 + ((x1 - x0) * i) / steps, y]]);
    await frame();
  }
  for (let i = 0; i < holdFrames; i++) await frame();
  await touch(page, "touchEnd", []);
}

// RGB around a screenshot file's CSS pixel (x, y), decoded by the page: the
// median of a 15-pixel square, so a thin line (a tile's seam) does not count.
export async function colourAt(page, file, x, y) {
  const data = fs.readFileSync(file).toString("base64");
  return page.evaluate(async (data, x, y) => {
    const img = new Image();
    img.src = "data:image/png;base64," + data;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const ratio = img.width / window.innerWidth;
    const half = 7;
    const block = g.getImageData(Math.round(x * ratio) - half, Math.round(y * ratio) - half, 2 * half + 1, 2 * half + 1).data;
    return [0, 1, 2].map((c) => {
      const values = [];
      for (let i = c; i < block.length; i += 4) values.push(block[i]);
      values.sort((a, b) => a - b);
      return values[values.length >> 1];
    });
  }, data, x, y);
}
