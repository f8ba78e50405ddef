#!/usr/bin/env python3
"""Plays the whole loop in a real window with the mouse: consent, home, play,
level end, claim, next level. The game writes state dumps twice a second;
this driver reads where the controls are and clicks them with xdotool.
    window_loop_test.py SKYLING_BINARY CONTENT_DIR   (run under xvfb-run)"""
import glob, json, os, subprocess, sys, tempfile, time

skyling, content = sys.argv[1], sys.argv[2]
work = tempfile.mkdtemp()
script = os.path.join(work, "script.txt")
with open(script, "w") as f:
    for i in range(200):  # 100 s of game time at most
        f.write(f"wait 0.5\ndump {work}/dump-{i:04d}.json\n")

game = subprocess.Popen([skyling, "--content", content, "--seed", "1", "--data-dir", os.path.join(work, "data"),
                         "--script", script], stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, "err.txt"), "w"))

def fail(message):
    game.kill()
    sys.exit(f"FAIL: {message} (see {work})")

def xdo(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.strip()

window = ""
for _ in range(100):
    window = xdo("search", "--name", "^Skyling$").split("\n")[0]
    if window:
        break
    time.sleep(0.1)
if not window:
    fail("no window appeared")

clicked_at = {}

def click(rect, what):
    # Dumps lag behind the game on a slow machine: a control seen in the last
    # dump may already be gone, and a second click would land on what is under
    # it. Click each control again only after a while without an effect.
    if time.time() - clicked_at.get(what, -1e9) < 3.0:
        return
    clicked_at[what] = time.time()
    x, y = int(rect[0] + rect[2] / 2), int(rect[1] + rect[3] / 2)
    xdo("mousemove", "--window", window, str(x), str(y), "mousedown", "1")
    time.sleep(0.08)
    xdo("mouseup", "1")
    print(f"clicked {what} at {x},{y}")

def latest():
    for name in sorted(glob.glob(f"{work}/dump-*.json"), reverse=True)[:2]:
        try:
            with open(name) as f:
                return json.load(f)
        except (OSError, ValueError):
            continue  # still being written
    return None

def widget(d, view, field):
    v = (d.get("views") or {}).get(view)
    return v and v["open"] and v["widgets"].get(field)

seen, deadline, last = set(), time.time() + 90, None
while time.time() < deadline:
    time.sleep(0.4)
    d = latest()
    if not d or d is last or d["frame"] == (last or {}).get("frame"):
        continue
    last = d
    scene, state = d["scene"], d.get("levelState")
    if scene == "StartupScene":
        tick, ok = widget(d, "gdpr_view", "checkMarkImage"), widget(d, "gdpr_view", "okButton")
        if tick and not tick["shown"]:
            click(tick["rect"], "the consent box"); seen.add("consent box")
        elif ok and ok.get("interactable"):
            click(ok["rect"], "OK"); seen.add("consent ok")
    elif scene == "Level1Scene" and state == "LevelLoaded" and (d["views"] or {}).get("home_view", {}).get("open"):
        click([0, 0, 540, 960], "the home screen"); seen.add("play")
    elif scene == "Level1Scene" and state == "LevelCompleted":
        claim = widget(d, "level_completed_view", "claimButton")
        if claim and claim.get("interactable"):
            click(claim["rect"], "CLAIM"); seen.add("claim")
    elif scene == "Level2Scene":
        score = int(d["store"].get("score", "0"))
        if score <= 0:
            fail(f"the next level loaded with score {score}")
        missing = {"consent box", "consent ok", "play", "claim"} - seen
        if missing:
            fail(f"reached Level2Scene without {missing}")
        print(f"window loop passed: consent, home, play, level end, claim (score {score}), next level")
        game.kill()
        sys.exit(0)
fail(f"the loop did not reach the next level; last scene {last and last['scene']}, state {last and last.get('levelState')}")
