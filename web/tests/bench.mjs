// The browser build's budgets, measured against the built page:
//   node bench.mjs            (taskset -c 0,1 node bench.mjs for two cores)
// transfer size (gzip), navigation to the first game frame, the step of the
// heaviest level (headless in the page, the bot playing), the frame on the
// phone's screen during play, the wasm heap's peak, and the allocations per
// steady step (bench/web/allocations.html, built by `scripts/web --bench`).
// Prints a table.
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { execFileSync } from "node:child_process";
import os from "node:os";
import * as h from "./harness.js";

const HEAVIEST = process.env.SKYLING_BENCH_LEVEL || "Level15Scene";
const NATIVE = process.env.SKYLING_NATIVE || path.resolve(h.DIST, "../../build/skyling");
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s.length ? s[Math.floor(s.length / 2)] : NaN; };
const rows = [];
const mib = (...bytes) => bytes.map((b) => (b / 1048576).toFixed(1)).join(" / ");
const row = (what, value) => { rows.push([what, value]); console.error(`${what}: ${value}`); };

let total = 0;
const sizes = [];
for (const f of fs.readdirSync(h.DIST)) {
  const gz = zlib.gzipSync(fs.readFileSync(path.join(h.DIST, f)), { level: 9 }).length;
  total += gz;
  sizes.push(`${f} ${(gz / 1024).toFixed(0)} KiB`);
}
row("transfer size, gzip -9, all files of the page", `${(total / 1048576).toFixed(2)} MiB (${sizes.join(", ")})`);

const server = await h.startServer();
const browser = await h.launch();
try {
  const firstFrames = [];
  for (let i = 0; i < 5; i++) {
    const context = await browser.createBrowserContext();
    const page = await h.openPhone(browser, { context });
    await page.goto(h.urlOf(server, "?seed=1"), { waitUntil: "load" });
    await page.evaluate(() => window.skyling.ready);
    firstFrames.push(await page.evaluate(() => performance.now()));
    await context.close();
  }
  row("navigation to the first game frame, median of 5 (ms)", `${median(firstFrames).toFixed(0)} (${firstFrames.map((t) => t.toFixed(0)).join(", ")})`);

  // The step: the bot plays the heaviest level headless for LONG steps; the
  // runner times every step after its warm-up (the dump's stepTimes), so the
  // page's start-up and the scene's load are left out. The same run of the
  // desktop build, right after, on the same cores. The mean step, best of 3:
  // the page's clock is coarsened to 100 µs, with jitter, so that a step's
  // own reading is mostly 0 or 100 while their mean holds.
  const LONG = 2400;
  const browserRun = async () => {
    const context = await browser.createBrowserContext();
    const page = await h.openPhone(browser, { context });
    await page.goto(h.urlOf(server, `?headless=1&bot=1&levels=1&seed=1&scene=${HEAVIEST}&frames=${LONG}&pref=accepted_gdpr=True&console=0`), { waitUntil: "load" });
    await page.waitForFunction(() => window.skyling.endedAt > 0, { timeout: 300000, polling: 200 });
    const r = await page.evaluate(() => ({ steps: window.skyling.dumpState().stepTimes, heap: window.skyling.heapBytes(), peak: window.skyling.heapPeak() }));
    await context.close();
    return r;
  };
  const nativeRun = () => {
    const data = fs.mkdtempSync(path.join(os.tmpdir(), "skyling-bench-"));
    const dump = path.join(data, "dump.json");
    execFileSync(NATIVE, ["--headless", "--bot", "--levels", "1", "--seed", "1", "--scene", HEAVIEST, "--frames", String(LONG),
      "--pref", "accepted_gdpr=True", "--data-dir", data, "--dump-state", dump], { stdio: "ignore" });
    const steps = JSON.parse(fs.readFileSync(dump, "utf8")).stepTimes;
    fs.rmSync(data, { recursive: true, force: true });
    return { steps };
  };
  const best = async (run) => { let b; for (let i = 0; i < 3; i++) { const r = await run(); if (!b || r.steps.meanMicros < b.steps.meanMicros) b = r; } return b; };
  const bLong = await best(browserRun);
  const nLong = fs.existsSync(NATIVE) ? await best(nativeRun) : null;
  const mean = (r) => (r ? r.steps.meanMicros.toFixed(1) : "—");
  row(`step of ${HEAVIEST}, the bot playing, steps ${bLong.steps.after}..${LONG} timed in the run (mean µs; best of 3): browser / desktop build`,
    `${mean(bLong)} / ${mean(nLong)}` + (nLong ? ` (${(bLong.steps.meanMicros / nLong.steps.meanMicros).toFixed(2)}x; desktop median ${nLong.steps.medianMicros.toFixed(1)})` : ""));
  row(`wasm heap after ${LONG} steps: memory size / allocator's peak footprint (MiB)`, mib(bLong.heap, bLong.peak));

  {
    const context = await browser.createBrowserContext();
    const page = await h.openPhone(browser, { context });
    await page.goto(h.urlOf(server, `?bot=1&levels=1&seed=1&scene=${HEAVIEST}&pref=accepted_gdpr=True`), { waitUntil: "load" });
    await page.evaluate(() => window.skyling.ready);
    await h.until(page, (d) => d.levelState === "LevelPlaying", "the level to play", 60);
    await new Promise((r) => setTimeout(r, 6000));
    const t = await page.evaluate(() => window.skyling.frameTimes());
    const size = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
    row(`browser frame during play, ${size[0]}x${size[1]} (412x915 CSS px x 2.625), SwiftShader: CPU busy per frame, median / 95th (ms)`,
      `${median(t.busy.slice(-300)).toFixed(2)} / ${[...t.busy.slice(-300)].sort((a, b) => a - b)[Math.floor(0.95 * Math.min(300, t.busy.length))].toFixed(2)}`);
    row("browser frame interval during play, median (ms)", median(t.interval.slice(-300)).toFixed(2));
    const heap = await page.evaluate(() => [window.skyling.heapBytes(), window.skyling.heapPeak()]);
    row("wasm heap after 6 s of play: memory size / allocator's peak footprint (MiB)", mib(...heap));
    await context.close();
  }

  // Allocations per steady step, counted inside the same WebAssembly build.
  const BENCH_DIST = path.resolve(h.DIST, "../bench-dist");
  if (fs.existsSync(path.join(BENCH_DIST, "allocations.html"))) {
    const benchServer = await h.startServer(BENCH_DIST);
    try {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.goto(h.urlOf(benchServer, "allocations.html"), { waitUntil: "load" });
      await page.waitForFunction(() => window.counts.failures >= 0, { timeout: 600000, polling: 500 });
      const counts = await page.evaluate(() => window.counts);
      for (const line of counts.lines) console.error(line);
      const found = counts.lines.filter((l) => l.startsWith("allocations ")).map((l) => l.slice("allocations ".length));
      row("heap allocations in 1200 steady steps each, browser build (stretch: operator new, Bullet)",
        counts.failures ? `FAILED (${counts.failures}): ${found.join("; ")}` : found.join("; "));
      const peak = counts.lines.find((l) => l.startsWith("heap peak footprint: "));
      if (peak) row("allocator's peak footprint over those stretches (MiB)", mib(Number(peak.split(": ")[1].split(" ")[0])));
      await context.close();
    } finally {
      benchServer.close();
    }
  } else {
    row("heap allocations per steady step, browser build", "not built (scripts/web --bench builds it)");
  }
} finally {
  await browser.close();
  server.close();
}
console.log("| measure | value |\n|---|---|");
for (const [w, v] of rows) console.log(`| ${w} | ${v} |`);
