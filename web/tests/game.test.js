// The browser build on an emulated phone, played with real touches (CDP
// Input.dispatchTouchEvent), read through window.skyling.dumpState().
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import * as h from "./harness.js";

const SHOTS = process.env.SKYLING_WEB_SHOTS || path.resolve(h.DIST, "../screenshots");
let server, browser;

before(async () => {
  fs.mkdirSync(SHOTS, { recursive: true });
  server = await h.startServer();
  browser = await h.launch();
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A fresh profile (its own localStorage) with one phone page.
async function freshPhone() {
  const context = await browser.createBrowserContext();
  const page = await h.openPhone(browser, { context });
  return { context, page };
}

const open = (d, view) => Boolean(d.views && d.views[view] && d.views[view].open);
const logged = (d, text) => d.log.some((l) => l.includes(text));

// From the first start to the home screen: tick the box, press OK.
async function acceptConsent(page) {
  await h.until(page, (d) => open(d, "gdpr_view"), "the consent view");
  await h.tapWidget(page, "gdpr_view", "checkMarkImage");
  await h.tapWidget(page, "gdpr_view", "okButton");
  return h.until(page, (d) => !open(d, "gdpr_view") && open(d, "home_view"), "the home screen");
}

// Colours at known places of a screenshot, each within a tolerance.
async function checkColours(page, file, places) {
  for (const [what, x, y, expected] of places) {
    const actual = await h.colourAt(page, file, x, y);
    const off = Math.max(...actual.map((v, i) => Math.abs(v - expected[i])));
    assert.ok(off <= 40, `${path.basename(file)}, ${what} at (${x}, ${y}): ${JSON.stringify(actual)}, expected about ${JSON.stringify(expected)}`);
  }
}

test("a first start asks for consent; OK leads home, a touch plays, a drag steers", async () => {
  const { context, page } = await freshPhone();
  await h.load(page, h.urlOf(server, "?seed=3"));
  const first = await h.until(page, (d) => open(d, "gdpr_view"), "the consent view");
  assert.notEqual(first.store.accepted_gdpr, "True");
  await page.screenshot({ path: path.join(SHOTS, "consent.png") });
  // OK does nothing until the box is ticked.
  await h.tapWidget(page, "gdpr_view", "okButton");
  await new Promise((r) => setTimeout(r, 500));
  assert.ok(open(await h.dump(page), "gdpr_view"), "OK without the tick closed the consent view");

  const home = await acceptConsent(page);
  assert.equal(home.settings.acceptedGdpr, true);
  assert.equal(home.levelState, "LevelLoaded");
  // The views fade in: the picture once they stand still.
  await new Promise((r) => setTimeout(r, 2000));
  const homeShot = path.join(SHOTS, "home.png");
  await page.screenshot({ path: homeShot });
  const level1 = (await h.dump(page)).views.home_view.widgets.level1Panel.rect;
  const [l1x, l1y] = await h.toCss(page, level1[0] + level1[2] * 0.3, level1[1] + level1[3] / 2);
  await checkColours(page, homeShot, [
    ["the sky", 206, 300, [160, 200, 245]],
    ["the coins panel", 350, 35, [49, 72, 120]],
    ["level 1 on the level map", l1x, l1y, [20, 160, 241]],
  ]);

  const [cx, cy] = [h.PHONE.width / 2, h.PHONE.height * 0.6];
  await h.tap(page, cx, cy);
  const playing = await h.until(page, (d) => d.levelState === "LevelPlaying", "the level to start");
  assert.ok(!open(playing, "home_view"));

  // One seventh of the canvas's width moves the character two units sideways.
  await new Promise((r) => setTimeout(r, 300));
  const beforeDrag = await h.dump(page);
  await h.drag(page, cx, cx + h.PHONE.width / 7, cy);
  const afterDrag = await h.dump(page);
  const moved = afterDrag.player.position[0] - beforeDrag.player.position[0];
  assert.ok(Math.abs(Math.abs(moved) - 2) < 0.25, `the drag moved the character ${moved} units`);
  const levelShot = path.join(SHOTS, "level.png");
  await page.screenshot({ path: levelShot });
  await checkColours(page, levelShot, [
    ["the sky", 206, 300, [160, 200, 245]],
    ["the road before the character", 150, 820, [245, 240, 228]],
    ["the progress bar", 210, 88, [51, 73, 120]],
  ]);

  assert.deepEqual(page.problems, []);
  await context.close();
});

test("the bot completes level 1 in the page, the claim pays, and a reload keeps it all", async () => {
  const { context, page } = await freshPhone();
  await h.load(page, h.urlOf(server, "?bot=1&levels=1&seed=1&pref=accepted_gdpr=True"));
  const done = await h.until(page, (d) => logged(d, "The run has ended"), "the bot's level", 120);
  assert.equal(done.scene, "Level2Scene");
  assert.equal(done.settings.level, 2);
  assert.ok(done.settings.score > 0, `coins after the claim: ${done.settings.score}`);
  await page.screenshot({ path: path.join(SHOTS, "after-bot.png") });

  await page.goto(h.urlOf(server, "?seed=1"), { waitUntil: "load" });
  await page.evaluate(() => window.skyling.ready);
  const again = await h.until(page, (d) => open(d, "home_view"), "the home screen after the reload");
  assert.equal(again.settings.level, 2);
  assert.equal(again.settings.score, done.settings.score);
  assert.equal(again.settings.acceptedGdpr, true);
  assert.ok(!open(again, "gdpr_view"));
  assert.deepEqual(page.problems, []);
  await context.close();
});

test("hiding the page pauses the game and showing it resumes", async () => {
  const { context, page } = await freshPhone();
  await h.load(page, h.urlOf(server, "?pref=accepted_gdpr=True"));
  await h.until(page, (d) => open(d, "home_view"), "the home screen");
  const other = await context.newPage();
  await other.bringToFront();
  const hidden = await h.until(page, (d) => logged(d, "Application paused"), "the pause");
  await new Promise((r) => setTimeout(r, 500));
  assert.equal((await h.dump(page)).frame, hidden.frame, "frames went on while hidden");
  await page.bringToFront();
  const shown = await h.until(page, (d) => logged(d, "Application resumed"), "the resume");
  await h.until(page, (d) => d.frame > shown.frame + 10, "frames after the resume");
  assert.deepEqual(page.problems, []);
  await context.close();
});

test("a corrupted record and a page without localStorage both still play, with a warning", async () => {
  for (const [name, setup, warning] of [
    ["corrupted", () => localStorage.setItem("skyling.preferences", "{not json"), "could not be read (not JSON)"],
    ["denied", () => Object.defineProperty(window, "localStorage", {
      get() { throw new DOMException("The user denied storage", "SecurityError"); } }), "may not use localStorage"],
  ]) {
    const { context, page } = await freshPhone();
    await page.evaluateOnNewDocument(setup);
    await h.load(page, h.urlOf(server, "?seed=2"));
    const start = await h.dump(page);
    assert.ok(logged(start, warning), `${name}: no warning "${warning}"`);
    await acceptConsent(page);
    await h.tap(page, h.PHONE.width / 2, h.PHONE.height * 0.6);
    await h.until(page, (d) => d.levelState === "LevelPlaying", `${name}: the level to start`);
    if (name === "corrupted") {
      const kept = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith("skyling.preferences.corrupt-")));
      assert.equal(kept.length, 1, "the unreadable record was not kept aside");
      assert.equal(await page.evaluate((k) => localStorage.getItem(k), kept[0]), "{not json");
    }
    assert.deepEqual(page.problems, [], name);
    await context.close();
  }
});

test("once loaded, the game starts again with the network gone (the service worker's copy)", async () => {
  // A server of its own, so taking it down leaves the other tests theirs.
  const own = await h.startServer();
  const { context, page } = await freshPhone();
  const url = h.urlOf(own, "?pref=accepted_gdpr=True");
  await h.load(page, url);
  const state = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    const worker = registration.active;
    if (worker.state !== "activated") await new Promise((r) => worker.addEventListener("statechange", () => worker.state === "activated" && r()));
    return worker.state;
  });
  assert.equal(state, "activated");
  // Offline twice over: the page's network is cut, and the server is gone.
  own.closeAllConnections();
  await new Promise((r) => own.close(r));
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: "load" });
  await page.evaluate(() => window.skyling.ready);
  await h.until(page, (d) => open(d, "home_view"), "the home screen offline");
  assert.ok(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)), "the page was not served by the worker");
  assert.deepEqual(page.problems, []);
  await context.close();
});
