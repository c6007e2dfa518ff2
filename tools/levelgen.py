#!/usr/bin/env python3
"""Writes Reefbite's level files and catalogue from the level designs below.

    python3 tools/levelgen.py            # rewrites assets/levels/*.json and the catalogue

The committed JSON files are what the game reads; this script is only how they were made. Each
design says what its level teaches or tests; the helpers here only do the arithmetic a designer
would otherwise do by hand: where each layer's group stands so that a layer pan keeps the player's
fish on screen, where the limits go between layers, and the lanes and spawn areas of move levels.
Run `levelcheck assets/levels/catalogue.json` afterwards: it proves every stay level winnable and
checks what the camera shows.

Stay-level positions are given relative to the screen on which the layer first shows: layer 0 on the
opening screen, every later layer on the screen of the layer before it, where it waits behind its
limit (after a pan it is played lower down the next screen; the last layer shares the screen of the
one before it, since the camera does not pan into the last layer). The camera
shows x in [-2.8, 2.8] and y in [-5, 5] at the start (it zooms out as the fish grows); the top
0.96 units hold the buttons (1.7 with the hunger bar) and the bottom 0.8 the banner ad.
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LEVELS = os.path.join(ROOT, "assets", "levels")

# ----------------------------------------------------------------------------------------------
# Entities


def fish(x, y, p, fid=None, **kw):
    e = {"kind": "fish"}
    if fid:
        e["id"] = fid
    e["position"] = [x, y]
    e["point"] = p
    if x > 0 and "angle" not in kw:
        e["angle"] = 180  # fish on the right half look toward the middle
    e.update(kw)
    return e


def boost(x, y, coef, t="Add", effect=None):
    e = {"kind": "boost", "position": [x, y], "boostType": t, "coef": coef}
    if effect:
        e["effect"] = effect
    return e


def dec(x, y, coef, t="Subtract", effect=None):
    e = {"kind": "decrease", "position": [x, y], "decreaseType": t, "coef": coef}
    if effect:
        e["effect"] = effect
    return e


def pearl(x, y, n=1):
    return {"kind": "pearl", "position": [x, y], "pearl": n}


def bomb(x, y):
    return {"kind": "bomb", "position": [x, y], "isSlow": True}


def lightning(x, y, targets):
    return {"kind": "scroll", "position": [x, y], "scrollType": "Black",
            "damagedEnemies": [{"target": t, "damage": d} for t, d in targets]}


def rage(x, y, turns=1):
    return {"kind": "scroll", "position": [x, y], "scrollType": "Red",
            "carnage": {"duration": "Turns", "time": 0, "turns": turns}}


def shield(x, y, turns=2):
    return {"kind": "scroll", "position": [x, y], "scrollType": "Blue",
            "shield": {"duration": "Turns", "time": 0, "turns": turns}}


# ----------------------------------------------------------------------------------------------
# Stay levels

# Stay fish, the player's included, are drawn at this scale: a fish is then about 1.3 units long, so
# three or four fit side by side on the 5.6-unit screen with room for their labels. Design scales multiply it.
STAY_SCALE = 0.45


def clone(v):
    """A deep copy of a piece of a level (plain JSON values)."""
    return json.loads(json.dumps(v))


def face_middle(e):
    """A fish on the right half looks left, toward the middle; one on the left half looks right."""
    if e["position"][0] > 0:
        e["angle"] = 180
    else:
        e.pop("angle", None)


def mirror_entity(e):
    e["position"][0] = -e["position"][0]
    if e["kind"] == "fish":
        face_middle(e)


# What a points scale multiplies, by kind: the field, and the type the entity must have for it.
SCALED = {"fish": [("point", None)], "boost": [("coef", ("boostType", "Add"))],
          "decrease": [("coef", ("decreaseType", "Subtract"))]}


def scale_entity(e, k):
    for field, need in SCALED.get(e["kind"], []):
        if need is None or e[need[0]] == need[1]:
            e[field] = e[field] * k
    if e["kind"] == "scroll" and e["scrollType"] == "Black":
        for d in e["damagedEnemies"]:
            d["damage"] = d["damage"] * k


def changed(es, change, *args):
    """Copies of the entities es, each changed in place by change(e, *args)."""
    out = [clone(e) for e in es]
    for e in out:
        change(e, *args)
    return out


# Rows of a stay level with three or more layers, on the screen where a layer is played (in units of
# the camera's half height, which grows as the fish does): the layer before it, where the player's fish
# stands, at PREV; the layer itself at CURRENT; the next one, waiting behind its limit, at NEXT; the one
# after that above the screen, until the camera pans up as the next layer opens (it does not pan into
# the last layer, which shares the screen of the one before it).
PREV, CURRENT, NEXT = -0.70, -0.06, 0.58
# The hunger bar takes more of the top: hungry levels show no layer ahead, the next one waits above
# the screen and the current one is played higher up.
HUNGRY_CURRENT, HUNGRY_NEXT = 0.30, 1.30
# Screen fractions the HUD covers (as levelcheck counts them, a little clearance included): along the
# top the buttons and level label, down to the hunger bar and its icon in hungry levels; the banner ad
# along the bottom.
HUD_TOP = {"Stay": (168 + 16) / 1920, "StayCarnage": (311 + 16) / 1920}
BANNER = 150 / 1920
# How far an item's label reaches below its position.
ITEM_BELOW = 0.85
JITTER = 0.2
STEPS = [10, 50, 100, 200, 500, 1000, 2000, 5000, 10000]


def steps(points):
    """Size steps passed with this many points."""
    return sum(1 for s in STEPS if points >= s)


def zoom(points):
    return 1.075 ** steps(points)


def label_top(e):
    """How far above its position a placed entity's label reaches (fish grow with their steps)."""
    if e["kind"] != "fish":
        return 0.5
    return 1.15 * STAY_SCALE * e.get("scale", 1) * 1.15 ** steps(e["point"])


def fewest_points(layers, player, c):
    """The fewest points the player has when layer c opens (as levelcheck counts them)."""
    struck = set()
    for l in layers:
        for e in l:
            if e["kind"] == "scroll" and e["scrollType"] == "Black":
                struck.update(d["target"] for d in e["damagedEnemies"])
    return player + sum(e["point"] for l in layers[:c] for e in l
                        if e["kind"] == "fish" and e.get("id") not in struck)


def spread_x(es):
    """Spreads a layer's entities evenly across the screen, keeping their order from left to right."""
    # Decreases wait at the left end of the row, off the player's way along it (a trap to leave, or
    # to take on purpose); the row's guard, its biggest fish, stands at the right end, so the player
    # eats its way along the row toward it instead of having to pass it.
    order = sorted(range(len(es)), key=lambda j: (es[j]["kind"] != "decrease", es[j]["position"][0]))
    fishes = [j for j in range(len(es)) if es[j]["kind"] == "fish"]
    if len(es) >= 3 and fishes:
        guard = max(fishes, key=lambda j: es[j]["point"])
        order.remove(guard)
        order.append(guard)
    k = len(es)
    width = {1: 0, 2: 3.2}.get(k, 3.6)
    xs = {}
    for rank, j in enumerate(order):
        xs[j] = 0.0 if k == 1 else round(-width / 2 + width * rank / (k - 1), 2)
    return xs


# A placed fish's drawn body as levelcheck takes it: the ellipse inside the mean of the 24 species' art
# bounds (x -1.79 to 1.15 along the fish, facing +x, y -0.86 to 1.03, at scale 1), grown with its steps.
BODY_CENTRE = (-0.32, 0.08)
BODY_HALF = (1.48, 0.95)
# The drawn bodies of a row keep this much water between them (in body widths of the scaled space).
BODY_GAP = 0.04


def body(e):
    """(centre, radius) of a placed fish's body in space squeezed along x by BODY_HALF's ratio, where
    the ellipse is a circle of the radius returned."""
    s = e.get("scale", 1) * 1.15 ** steps(e["point"])
    flip = -1 if e.get("angle", 0) == 180 else 1
    cx = e["position"][0] + flip * BODY_CENTRE[0] * s
    cy = e["position"][1] + BODY_CENTRE[1] * s
    k = BODY_HALF[1] / BODY_HALF[0]
    return (cx * k, cy), BODY_HALF[1] * s


def unjam(es, max_x):
    """Moves a layer's fish apart until their drawn bodies clear each other, as a designer nudges them
    on the screen: along the line between the two, the smaller fish moving more (a big fish is the
    row's anchor), and up or down instead where the screen's side stops them, never above or below
    the row's own band (the HUD is above it, and the pans count on where its fish stand)."""
    k = BODY_HALF[1] / BODY_HALF[0]
    fishes = [e for e in es if e["kind"] == "fish"]
    if not fishes:
        return
    low = min(e["position"][1] for e in fishes) - 0.8
    high = max(e["position"][1] for e in fishes) + 0.0
    for _ in range(200):
        moved = False
        for i, a in enumerate(fishes):
            for b in fishes[i + 1:]:
                (ax, ay), ra = body(a)
                (bx, by), rb = body(b)
                dx, dy = bx - ax, by - ay
                d = (dx * dx + dy * dy) ** 0.5
                need = ra + rb + BODY_GAP
                if d >= need:
                    continue
                if d < 1e-6:
                    dx, dy, d = 0.0, 1.0, 1.0
                push = need - d
                wa = rb / (ra + rb)  # the smaller body moves more
                for e, w, sign in ((a, wa, -1), (b, 1 - wa, 1)):
                    px = sign * push * w * dx / d / k
                    py = sign * push * w * dy / d
                    x = e["position"][0] + px
                    lim = max_x - 1.2 * e.get("scale", 1) * 1.15 ** steps(e["point"])
                    if abs(x) > lim:
                        # The side of the screen: the rest of the way up or down.
                        rest = (abs(x) - lim) * k
                        x = max(-lim, min(lim, x))
                        py += (1 if py >= 0 else -1) * rest
                    e["position"][0] = round(x, 3)
                    e["position"][1] = round(max(low, min(high, e["position"][1] + py)), 3)
                moved = True
        if not moved:
            return


def set_flags(level, tutor, text, extra, chains=False):
    """The tutorial, chain, custom text and extra pearl fields of a level, when set."""
    if tutor:
        level["isTutor"] = True
    if chains:
        level["isChains"] = True
    if text:
        level["isCustomText"] = True
        level["customText"] = text
    if extra:
        level["extraPearl"] = extra


def stay(about, layers, mode="Stay", chains=False, theme=0, hunger=30, tutor=False, text=None,
         player=5, extra=0, mirror=False, k=1):
    """A stay level. Each layer lists its entities; their x gives the order from left to right and
    their y the order of heights within the layer. The rows are placed by the rules above (one- and
    two-layer levels spread over the whole screen instead)."""
    layers = [list(l) for l in layers]
    if mirror:
        layers = [changed(l, mirror_entity) for l in layers]
    if k != 1:
        layers = [changed(l, scale_entity, k) for l in layers]
        player = player * k
    n = len(layers)
    z = [5 * zoom(fewest_points(layers, player, c)) for c in range(n)]
    # World height of each layer's row and the camera while each layer is played.
    if n == 1:
        rows, spread, cam = [0.3], 1.4, [0.0]
    elif n == 2:
        rows, spread, cam = [-1.4, 1.6], 0.5, [0.0, 0.0]
    else:
        cur, nxt = (HUNGRY_CURRENT, HUNGRY_NEXT) if mode == "StayCarnage" else (CURRENT, NEXT)
        rows = [cur * z[0]]
        for i in range(1, n):
            c = min(i - 1, n - 2)
            rows.append(rows[i - 1] + (nxt - cur) * z[c])
        cam = [rows[c] - cur * z[c] for c in range(n)]
        # The last layer shares the screen of the one before it and needs room above it (under the
        # hunger bar most of all): the camera pans further into that layer, as far as keeps the
        # player's fish, standing on the row before, in view, so the row is played low on the screen.
        body = 0.7 * STAY_SCALE * 1.15 ** steps(fewest_points(layers, player, n - 2))
        cam[n - 2] = rows[n - 3] - JITTER - body - 0.05 + z[n - 2] * (1 - 2 * BANNER)
        # The last layer shares the screen of the one before it: big fish there sit lower, so their
        # labels stay clear of the HUD.
        top = cam[n - 2] + z[n - 2] * (1 - 2 * HUD_TOP[mode])
        label = max(label_top(e) for e in layers[n - 1])
        rows[n - 1] = min(rows[n - 1], top - JITTER - label - 0.1)
        cam[n - 1] = cam[n - 2]
        spread = JITTER
    out_layers = []
    all_y = [-3.5]
    placed = []
    for i, es in enumerate(layers):
        group = [0, round(cam[i], 3)]
        ys = [e["position"][1] for e in es]
        mid = (max(ys) + min(ys)) / 2
        xs = spread_x(es) if n >= 3 else {j: e["position"][0] for j, e in enumerate(es)}
        ents = []
        placed.append([])
        for j, e in enumerate(es):
            e = clone(e)
            e["position"][0] = xs[j]
            if e["kind"] == "fish" and n >= 3:
                face_middle(e)  # a row spread across the screen keeps its tails out
            if e["kind"] == "fish":
                e["scale"] = round(e.get("scale", 1) * STAY_SCALE, 3)
            dy = max(-spread, min(spread, e["position"][1] - mid))
            world = rows[i] + dy
            if e["kind"] != "fish" and i + 1 < n - 1:
                # An item may be left behind (a trap not taken): after the pan into the next layer its
                # label stays clear of the banner ad.
                world = max(world, cam[i + 1] - z[i + 1] * (1 - 2 * BANNER) + ITEM_BELOW + 0.05)
            e["position"][1] = round(world - cam[i], 3)
            ents.append(e)
        # Seen first from the screen before (a layer waits behind its limit), at that zoom.
        unjam(ents, z[max(i - 1, 0)] * 9 / 16 - 0.05)
        for e in ents:
            world = e["position"][1] + cam[i]
            all_y.append(world)
            placed[-1].append(world)
        out_layers.append({"position": group, "enemies": ents})
    for i in range(n - 1):
        y = round((max(placed[i]) + min(placed[i + 1])) / 2, 2)
        limit = {"position": [0, y], "size": [5.6, 0.3]}
        if chains:
            limit["chain"] = {"links": 8}
        out_layers[i]["limit"] = limit
    lo, hi = min(all_y) - 1.5, max(all_y) + 3.0
    level = {"mode": mode, "miniMode": "Classic1"}
    set_flags(level, tutor, text, extra, chains)
    if mode == "StayCarnage":
        level["hungerTime"] = hunger
    level["backgroundType"] = "Vertical"
    level["background"] = {"theme": theme}
    level["cameraZone"] = {"center": [0, round((lo + hi) / 2, 2)], "size": [5.6, round(hi - lo, 2)]}
    level["playZone"] = [{"center": [0, -5], "size": [5.6, 0.4]}]
    level["player"] = {"position": [0, -3.5], "point": player, "scale": STAY_SCALE}
    level["layers"] = out_layers
    return about, level


# ----------------------------------------------------------------------------------------------
# Move levels

ZONE_W, ZONE_H = 12, 20
# Move-level fish, the player's, the lanes' and the boss's, are drawn at this scale: a fish starts at
# about a twelfth of the screen's height and, zoomed out as it grows, stays under a sixth of it.
MOVE_SCALE = 0.6


def lanes_at(ys, rate=0.4, speed=0.7, per=2, pool=3, table="calm", boss_point=150, first="Right"):
    out = []
    d = first
    for y in ys:
        x = -ZONE_W / 2 - 1.5 if d == "Right" else ZONE_W / 2 + 1.5
        out.append({"position": [x, y], "direction": d, "amountToPool": pool, "enemiesPerTime": per,
                    "rate": rate, "spawnPos": [0, 0], "speed": speed, "bossPoint": boss_point,
                    "spawnData": table, "scale": MOVE_SCALE})
        d = "Left" if d == "Right" else "Right"
    return out


def hunted(lanes, y=0):
    """The lanes with the one nearest height y turned into a hunters' lane (assets/spawn/hunters.json):
    past the opening it sends mostly fish the player's size or bigger, so standing still loses."""
    lane = min(lanes, key=lambda l: abs(l["position"][1] - y))
    lane["spawnData"] = "hunters"
    return lanes


def drifting(direction, per, pool, speed, rate=None, **extra):
    """One spawner releasing things across the zone's width, from below (Up) or above (Down)."""
    edge = -ZONE_H / 2 - 1 if direction == "Up" else ZONE_H / 2 + 1
    sp = {"position": [0, edge], "spawnArea": [ZONE_W - 2, 1], "itemsPerTime": per, "amountToPool": pool}
    if rate is not None:
        sp["rate"] = rate
    sp["speed"] = speed
    sp["direction"] = direction
    sp.update(extra)
    return [sp]


def items_up(table="items_default", per=2, speed=1.0):
    return drifting("Up", per, per + 1, speed, spawnData=table)


def scrolls_down(kind, rate=0.1, time=8, speed=1.0):
    return drifting("Down", 1, 1, speed, rate, scrollType=kind, scrollTime=time)


def bombs_down(rate=0.1, per=1, speed=1.2):
    return drifting("Down", per, per + 1, speed, rate, isSlow=True)


def poison(x, y, w=2.5, h=2, dmg=3, pid=None):
    e = {"kind": "poison"}
    if pid:
        e["id"] = pid
    e.update({"position": [x, y], "size": [w, h], "damePerSec": dmg})
    return e


# The field that holds a goal's target.
TARGETS = {"Classic1": "targetEnemies", "Classic2": "targetPoint"}


def move(about, mode="Move", goal="Classic1", target=10, lanes=None, items=None, scrolls=None, bombs=None,
         hazards=None, pearls=None, boss=None, theme=0, hunger=30, tutor=False, text=None, extra=0,
         player=5):
    level = {"mode": mode, "miniMode": goal}
    set_flags(level, tutor, text, extra)
    if goal in TARGETS:
        level[TARGETS[goal]] = target
    if mode == "MoveCarnage":
        level["hungerTime"] = hunger
    level["backgroundType"] = "Horizontal"
    level["background"] = {"theme": theme}
    level["cameraZone"] = {"center": [0, 0], "size": [ZONE_W, ZONE_H]}
    level["playZone"] = [
        {"center": [0, ZONE_H / 2], "size": [ZONE_W, 0.4]},
        {"center": [0, -ZONE_H / 2], "size": [ZONE_W, 0.4]},
        {"center": [-ZONE_W / 2, 0], "size": [0.4, ZONE_H]},
        {"center": [ZONE_W / 2, 0], "size": [0.4, ZONE_H]},
    ]
    level["player"] = {"position": [0, 0], "point": player, "speed": 2, "scale": MOVE_SCALE}
    if boss:
        level["boss"] = boss
        # The boss eats the fish it meets and grows; the lanes keep feeding the player until it has
        # half as many points again as the boss had at the start.
        for lane in lanes:
            lane["bossPoint"] = max(lane["bossPoint"], int(boss["point"] * 1.5))
    if pearls:
        level["pearlParent"] = [pearl(x, y, n) for x, y, n in pearls]
    if hazards:
        level["hazards"] = hazards
    sp = {"enemies": lanes}
    for key, value in (("items", items), ("scrolls", scrolls), ("bombs", bombs)):
        if value:
            sp[key] = value
    level["spawners"] = sp
    return about, level


def boss_fish(x, y, p, scale=1.5, end=(4, 0), speed=1.2):
    return {"id": "boss", "position": [x, y], "point": p, "scale": round(scale * MOVE_SCALE, 3), "role": "BOSS",
            "indicator": {"endPos": list(end), "speed": speed, "isMove": True, "target": [0, 0]}}


SIX = [-8, -4.8, -1.6, 1.6, 4.8, 8]
FIVE = [-7.5, -3.75, 0, 3.75, 7.5]
FOUR = [-7, -2.5, 2.5, 7]
SEVEN = [-8.5, -5.7, -2.9, 0, 2.9, 5.7, 8.5]

# Stay designs used by more than one level: their layers, kept as parameters so that remixes can
# mirror and rescale them.
STAY_DESIGNS = {
    "climb": [
        [fish(-1.7, -1.0, 3, "a1"), fish(1.7, -0.8, 2, "a2"), fish(0, -0.2, 6, "a3")],
        [fish(-1.6, 1.3, 12, "b1"), fish(1.6, 1.6, 6, "b2"), fish(0, 2.2, 22, "b3")],
        [fish(-1.7, 1.3, 60, "c1"), fish(1.7, 1.5, 40, "c2"), fish(0, 2.4, 130, "c3", scale=1.1)]],
    "lightning": [
        [fish(-1.6, -1.1, 2, "a1"), fish(1.6, -0.8, 3, "a2"), fish(0, -0.2, 6, "a3")],
        [fish(-1.6, 1.1, 10, "b1"), lightning(1.6, 1.2, [("c3", 80)]), fish(0, 2.1, 15, "b2")],
        [fish(-1.6, 1.3, 30, "c1"), fish(1.6, 1.5, 25, "c2"), fish(0, 2.4, 90, "c3", scale=1.2)]],
    "pinwheel": [
        [fish(-1.8, -1.2, 2, "a1"), fish(1.8, -1.2, 2, "a2"), fish(-0.6, -0.3, 4, "a3"), fish(0.8, -0.2, 5, "a4")],
        [fish(-1.7, 1.1, 12, "b1"), fish(1.7, 1.1, 14, "b2"), fish(-0.6, 2.2, 30, "b3"), fish(0.9, 2.3, 20, "b4")],
        [fish(-1.7, 1.2, 90, "c1"), boost(0, 1.0, 2, "Multiply"), fish(1.7, 1.3, 120, "c2"), fish(0, 2.5, 450, "c3", scale=1.1)]],
    "ladder": [
        [fish(-1.5, -1.0, 2, "a1"), fish(1.5, -0.4, 4, "a2")],
        [fish(-1.5, 1.0, 8, "b1"), fish(1.5, 1.6, 12, "b2")],
        [fish(-1.5, 1.0, 28, "c1"), fish(1.5, 1.6, 40, "c2")],
        [fish(-1.5, 1.0, 90, "d1"), fish(1.5, 1.6, 150, "d2")],
        [fish(-1.5, 1.0, 300, "e1"), fish(1.5, 1.6, 500, "e2"), fish(0, 2.7, 1000, "e3")]],
    "traps": [
        [fish(-1.7, -1.1, 2, "a1"), dec(0, -1.4, 6), fish(1.7, -0.8, 4, "a2"), fish(0, -0.2, 5, "a3")],
        [fish(-1.6, 1.3, 14, "b1"), dec(1.7, 1.0, 2, "Divide"), fish(0.3, 2.2, 24, "b2"), fish(-1.5, 2.6, 10, "b3")],
        [fish(-1.7, 1.2, 50, "c1"), boost(0, 1.0, 40), fish(1.7, 1.4, 35, "c2"), fish(0, 2.5, 180, "c3")]],
    "shielded": [
        [fish(-1.6, -1.1, 2, "a1"), fish(1.6, -0.8, 3, "a2"), fish(0, -0.2, 6, "a3")],
        [bomb(-2.6, 1.5), shield(-1.7, 1.0, 2), fish(-1.6, 2.3, 8, "b3"), fish(1.6, 1.2, 12, "b1"), fish(0, 2.4, 18, "b2")],
        [bomb(-2.6, 1.0), fish(-1.6, 1.2, 40, "c1"), fish(1.6, 1.5, 30, "c2"), fish(0, 2.4, 95, "c3")]],
    "rage": [
        [fish(-1.6, -1.0, 2, "a1"), fish(1.6, -0.8, 4, "a2"), fish(0, -0.2, 7, "a3")],
        [fish(-1.6, 1.2, 14, "b1"), fish(1.6, 1.1, 9, "b3"), fish(0, 2.2, 20, "b2")],
        [rage(-2.5, 1.0, 1), fish(-1.6, 1.2, 35, "c1"), fish(1.6, 1.4, 45, "c2"), fish(0, 2.4, 400, "c3", scale=1.1)]],
    "hunger": [
        [fish(-1.6, -1.0, 2, "a1"), fish(1.6, -0.7, 3, "a2"), fish(0, -0.1, 5, "a3")],
        [fish(-1.6, 1.1, 8, "b1"), boost(1.7, 1.0, 10), fish(0.2, 2.0, 20, "b2")],
        [fish(-1.6, 1.0, 40, "c1"), fish(1.6, 1.2, 30, "c2"), fish(0, 1.9, 75, "c3")]],
    "mutant": [
        [fish(-1.7, -1.1, 2, "a1"), dec(0, -1.3, 4, "Subtract", "Mutant"), fish(1.7, -0.8, 3, "a2"), fish(0, -0.1, 6, "a3")],
        [fish(-1.6, 1.1, 12, "b1"), boost(1.7, 1.0, 10, "Add", "Mutant"), fish(0.2, 2.1, 25, "b2")],
        [fish(-1.7, 1.2, 40, "c1"), dec(0, 1.0, 3, "Divide"), fish(1.7, 1.4, 60, "c2"), boost(-0.9, 2.5, 2, "Multiply"), fish(1.0, 2.6, 250, "c3", scale=1.1)]],
    "tower": [
        [fish(-1.6, -1.0, 2, "a1"), fish(1.6, -0.7, 3, "a2"), fish(0, -0.1, 5, "a3")],
        [fish(-1.6, 1.1, 8, "b1"), fish(1.6, 1.2, 6, "b2"), fish(0, 2.1, 16, "b3")],
        [fish(-1.6, 1.1, 20, "c1"), boost(1.6, 1.0, 25), fish(0, 2.1, 50, "c2")],
        [fish(-1.6, 1.2, 70, "d1"), fish(1.6, 1.4, 60, "d2"), fish(0, 2.3, 150, "d3")],
        [fish(-1.6, 1.3, 200, "e1"), fish(1.6, 1.5, 260, "e2"), fish(0, 2.6, 600, "e3", scale=1.1)]],
}

# ----------------------------------------------------------------------------------------------
# The numbered levels, 0..53: one new thing at a time, then mixed.

N = []

# 0: tapping. One layer, three fish, the tutorial hand shows the order.
N.append(("first_bites", stay(
    "Tapping: one layer, three small fish, eaten in the order the tutorial hand shows.",
    [[fish(0, -1.6, 1, "t1"), fish(-1.5, 0.0, 3, "t2"), fish(1.4, 1.2, 4, "t3", isChat=True)]],
    tutor=True, text="Tap a smaller fish to eat it")))

# 1: layers and limits. Two layers on one screen, the second behind a limit.
N.append(("two_shelves", stay(
    "Layers and limits: clear the lower shelf before the upper one opens.",
    [[fish(-1.6, -2.0, 2, "a1"), fish(1.5, -1.4, 3, "a2"), fish(0, -0.6, 4, "a3")],
     [fish(-1.5, 1.2, 9, "b1"), fish(1.5, 1.6, 12, "b2"), fish(0, 2.4, 25, "b3", isChat=True)]],
    theme=0, text="Clear a layer to open the next")))

# 2: order matters, three layers and one pan up the reef.
N.append(("climb_the_reef", stay(
    "Three layers and a pan: each layer holds a fish that is only safe once the others are eaten.",
    STAY_DESIGNS["climb"],
    theme=1)))

# 3: free steering, a tutorial move level: eat 6 small fish.
N.append(("open_water", move(
    "Free steering: hold and drag to swim; eat 6 fish. Only small fish at first.",
    goal="Classic1", target=6, lanes=lanes_at(FOUR, rate=0.5, table="calm", boss_point=40),
    tutor=True, theme=0)))

# 4: chains.
N.append(("chained_gates", stay(
    "Chains: each limit is a chain that breaks when the layer before it is cleared.",
    [[fish(-1.6, -1.0, 1, "a1"), fish(1.6, -0.7, 3, "a2"), fish(0, -0.1, 4, "a3")],
     [fish(-1.6, 1.2, 8, "b1"), fish(1.6, 1.4, 5, "b2"), fish(0, 2.2, 16, "b3")],
     [fish(-1.6, 1.3, 30, "c1"), fish(1.6, 1.5, 45, "c2"), fish(0, 2.4, 90, "c3")]],
    chains=True, theme=2)))

# 5: boosts. An add boost is the only way past the big fish.
N.append(("sweet_boost", stay(
    "Boosts: a +15 boost makes the fish big enough for the 30-point guard.",
    [[fish(-1.7, -1.2, 2, "a1"), boost(1.6, -1.0, 15), fish(0, -0.4, 4, "a2")],
     [fish(-1.6, 1.5, 30, "b1"), fish(1.6, 1.1, 18, "b2"), fish(0, 2.3, 60, "b3")]],
    theme=0)))

# 6: move, eat 10 fish.
N.append(("busy_lanes", move(
    "Eat 10 fish. Six lanes; bigger fish only after the first seconds.",
    goal="Classic1", target=10, lanes=lanes_at(SIX, rate=0.4, table="calm", boss_point=80),
    items=items_up("items_kind"), theme=1)))

# 7: hunger in a stay level.
N.append(("hungry_reef", stay(
    "Hunger: the bar empties in 20 seconds unless the fish keeps eating.",
    [[fish(-1.6, -1.3, 2, "a1"), fish(1.6, -0.9, 3, "a2"), fish(0, -0.3, 4, "a3")],
     [fish(-1.6, 1.0, 10, "b1"), fish(1.6, 1.3, 12, "b2"), fish(0, 1.9, 30, "b3")]],
    mode="StayCarnage", hunger=20, theme=1, text="Keep eating or starve!")))

# 8: points goal.
N.append(("grow_to_sixty", move(
    "Points goal: grow to 60 points. Boosts drift up from below; hunters swim the middle lane.",
    goal="Classic2", target=60, lanes=hunted(lanes_at(FIVE, rate=0.45, table="steady", boss_point=150)),
    items=items_up("items_kind"), theme=2)))

# 9: decreases, traps to leave alone.
N.append(("minus_traps", stay(
    "Decreases: the -8 and /2 items shrink the fish; leave them or eat them only when it can afford it.",
    [[fish(-1.7, -1.1, 2, "a1"), dec(0, -1.4, 8), fish(1.7, -0.8, 4, "a2"), fish(0, -0.2, 5, "a3")],
     [fish(-1.6, 1.3, 14, "b1"), dec(1.7, 1.0, 2, "Divide"), fish(0.3, 2.2, 24, "b2"), fish(-1.5, 2.6, 10, "b3")],
     [fish(-1.7, 1.4, 50, "c1"), fish(1.6, 1.2, 35, "c2"), fish(0, 2.3, 80, "c3")]],
    theme=2)))

# 10: pearls.
N.append(("pearl_hunt", move(
    "Pearls: collect all five pearls while the lanes swim by.",
    goal="Pearl", lanes=lanes_at(FOUR, rate=0.4, table="calm", boss_point=60),
    pearls=[(-3.5, 5, 1), (3.5, 3.5, 1), (-3, -2, 1), (3, -5, 1), (0, -7, 1)], theme=0)))

# 11: multiply boost plus layers.
N.append(("double_up", stay(
    "A x2 boost doubles the fish; take it at the right moment to pass the 70-point fish.",
    [[fish(-1.6, -1.1, 3, "a1"), fish(1.6, -0.8, 4, "a2"), fish(0, -0.2, 7, "a3")],
     [fish(-1.6, 1.2, 12, "b1"), boost(1.6, 1.4, 2, "Multiply"), fish(0, 2.2, 20, "b2")],
     [fish(-1.6, 1.3, 50, "c1"), fish(1.6, 1.6, 70, "c2"), fish(0, 2.5, 150, "c3")]],
    theme=1)))

# 12: hunger while swimming.
N.append(("hungry_swim", move(
    "Hunger in open water: eat 12 fish before the bar runs out; each bite refills it.",
    mode="MoveCarnage", goal="Classic1", target=12, hunger=18,
    lanes=lanes_at(SIX, rate=0.5, table="hungry", boss_point=100), theme=2)))

# 13: the first boss.
N.append(("first_boss", move(
    "Boss: grow past the 60-point boss, then eat it.",
    goal="Boss", lanes=lanes_at(FIVE, rate=0.45, table="boss", boss_point=60),
    boss=boss_fish(-2, 6.5, 60, scale=1.4), items=items_up("items_kind"), theme=0)))

# 14: chains with boosts.
N.append(("chain_and_boost", stay(
    "Chains and boosts together: the +20 boost behind the first chain opens the third layer.",
    [[fish(-1.6, -1.0, 2, "a1"), fish(1.6, -0.8, 4, "a2"), fish(0, -0.2, 6, "a3")],
     [fish(-1.7, 1.2, 10, "b1"), boost(0, 1.0, 20), fish(1.7, 1.5, 14, "b2"), fish(0, 2.4, 30, "b3")],
     [fish(-1.7, 1.2, 70, "c1"), fish(1.7, 1.6, 55, "c2"), fish(0, 2.5, 160, "c3")]],
    chains=True, theme=2)))

# 15: night.
N.append(("night_dive", move(
    "Night: only a circle around the fish is lit. Eat 10 fish; hunters swim the middle lane.",
    mode="MoveNight", goal="Classic1", target=10, lanes=hunted(lanes_at(FIVE, rate=0.4, table="night", boss_point=150)),
    theme=1)))

# 16: poison.
N.append(("poison_clouds", move(
    "Poison: green clouds drain points while the fish is inside. Eat 12 fish.",
    goal="Classic1", target=12, lanes=lanes_at(SIX, rate=0.45, table="steady", boss_point=100),
    hazards=[poison(-3.5, 5.5, pid="cloudLeft"), poison(3.5, -5.5, pid="cloudRight")],
    items=items_up(), theme=0)))

# 17: the lightning scroll.
N.append(("lightning_strike", stay(
    "Lightning: the black scroll strikes the 90-point fish down to size.",
    STAY_DESIGNS["lightning"],
    theme=0)))

# 18: bombs.
N.append(("bombs_away", move(
    "Bombs drift down from above: touching one ends the run. Grow to 100 points.",
    goal="Classic2", target=100, lanes=lanes_at(FIVE, rate=0.45, table="steady", boss_point=140),
    bombs=bombs_down(rate=0.12), items=items_up(), theme=2)))

# 19: hunger with layers and a boost.
N.append(("starving_shelves", stay(
    "Hunger across three layers; the +10 boost does not feed the fish.",
    STAY_DESIGNS["hunger"],
    mode="StayCarnage", hunger=16, theme=2)))

# 20: the shield scroll, with bombs.
N.append(("shield_up", move(
    "Shield: a blue scroll guards against bombs and poison for a few seconds. Eat 14 fish.",
    goal="Classic1", target=14, lanes=lanes_at(SIX, rate=0.45, table="steady", boss_point=120),
    scrolls=scrolls_down("Blue", rate=0.12, time=8), bombs=bombs_down(rate=0.1), theme=1)))

# 21: mutants.
N.append(("mutant_bloom", stay(
    "Mutants: a glowing boost changes the fish's skin as it multiplies it.",
    [[fish(-1.6, -1.0, 3, "a1"), fish(1.6, -0.8, 2, "a2"), fish(0, -0.2, 6, "a3")],
     [fish(-1.6, 1.2, 12, "b1"), boost(1.6, 1.2, 3, "Multiply", "Mutant"), fish(0, 2.2, 18, "b2")],
     [fish(-1.6, 1.3, 60, "c1"), fish(1.6, 1.6, 90, "c2"), fish(0, 2.5, 200, "c3", scale=1.1)]],
    theme=1, text="Glowing items mutate your fish")))

# 22: boss with poison.
N.append(("boss_in_the_fog", move(
    "A 120-point boss patrols over two poison clouds.",
    goal="Boss", lanes=lanes_at(SIX, rate=0.45, table="boss", boss_point=120),
    boss=boss_fish(2, 6, 120, scale=1.5, end=(-4, 0)),
    hazards=[poison(-3, 2, 3, 2), poison(3, -4, 3, 2)], items=items_up(), theme=2)))

# 23: night with the light scroll.
N.append(("lantern_night", move(
    "Night with a light scroll: the yellow scroll widens the circle of light. Eat 12 fish.",
    mode="MoveNight", goal="Classic1", target=12, lanes=lanes_at(SIX, rate=0.45, table="night", boss_point=90),
    scrolls=scrolls_down("Yellow", rate=0.12, time=8), theme=0)))

# 24: the rage scroll in a stay level.
N.append(("rage_scroll", stay(
    "Rage: the red scroll wins one fight against a fish of any size.",
    STAY_DESIGNS["rage"],
    theme=2)))

# 25: pearls and bombs.
N.append(("pearls_under_fire", move(
    "Six pearls to collect while bombs fall.",
    goal="Pearl", lanes=lanes_at(FIVE, rate=0.45, table="steady", boss_point=90),
    pearls=[(-3.5, 5, 1), (3.5, 4, 1), (-3, -1, 2), (3.5, -4, 1), (0, -6, 1)],
    bombs=bombs_down(rate=0.1), theme=1, extra=2)))

# 26: hunger and a points goal.
N.append(("feeding_frenzy", move(
    "Hunger and a points goal: reach 150 points before starving.",
    mode="MoveCarnage", goal="Classic2", target=150, hunger=16,
    lanes=lanes_at(SIX, rate=0.5, table="hungry", boss_point=200), items=items_up("items_kind"), theme=0)))

# 27: four chained layers with traps and lightning.
N.append(("deep_chains", stay(
    "Four chained layers: a divide trap, a lightning scroll and a big guard at the top.",
    [[fish(-1.6, -1.0, 2, "a1"), fish(1.6, -0.7, 3, "a2"), fish(0, -0.1, 6, "a3")],
     [fish(-1.7, 1.1, 9, "b1"), dec(0, 1.0, 2, "Divide"), fish(1.7, 1.5, 12, "b2"), fish(0, 2.2, 20, "b3")],
     [fish(-1.6, 1.2, 30, "c1"), lightning(1.7, 1.0, [("d3", 150)]), fish(0, 2.1, 50, "c2")],
     [fish(-1.6, 1.3, 80, "d1"), fish(1.6, 1.5, 110, "d2"), fish(0, 2.5, 240, "d3", scale=1.2)]],
    chains=True, theme=0)))

# 28: rage scrolls in open water.
N.append(("red_tide", move(
    "Red scrolls: for a few seconds the fish eats anything it touches. Eat 16 fish.",
    goal="Classic1", target=16, lanes=lanes_at(SIX, rate=0.5, table="fierce", boss_point=150),
    scrolls=scrolls_down("Red", rate=0.12, time=6), items=items_up(), theme=2)))

# 29: boss, bombs and shields.
N.append(("boss_and_bombs", move(
    "A 180-point boss, falling bombs and a shield scroll now and then.",
    goal="Boss", lanes=lanes_at(SIX, rate=0.5, table="boss", boss_point=180),
    boss=boss_fish(-2, 6.5, 180, scale=1.6), bombs=bombs_down(rate=0.1),
    scrolls=scrolls_down("Blue", rate=0.1, time=8), items=items_up(), theme=1)))

# 30: hunger with chains.
N.append(("hungry_chains", stay(
    "Hunger and chains: the chain breaks take time the hunger bar does not give back.",
    [[fish(-1.6, -1.0, 3, "a1"), fish(1.6, -0.7, 2, "a2"), fish(0, -0.1, 6, "a3")],
     [fish(-1.6, 1.0, 11, "b1"), fish(1.6, 1.2, 8, "b2"), fish(0, 1.9, 25, "b3")],
     [fish(-1.6, 1.0, 45, "c1"), boost(1.6, 1.1, 30), fish(0, 1.9, 120, "c2")]],
    mode="StayCarnage", chains=True, hunger=15, theme=1)))

# 31: a boss in the dark.
N.append(("boss_at_night", move(
    "A boss in the dark: find and eat the 60-point boss by its marker.",
    mode="MoveNight", goal="Boss", lanes=lanes_at(FIVE, rate=0.35, table="calm", boss_point=200),
    boss=boss_fish(2.5, -4.5, 60, scale=1.5, end=(-5, 0), speed=0.8), scrolls=scrolls_down("Yellow", rate=0.12), theme=2)))

# 32: mutant decreases and divides.
N.append(("mutant_maze", stay(
    "Mutant decreases and a divide: pick the boosts and leave the traps.",
    STAY_DESIGNS["mutant"],
    theme=2)))

# 33: points with mutants drifting by.
N.append(("mutant_currents", move(
    "Grow to 250 points; boosts and decreases drift up, some of them mutant.",
    goal="Classic2", target=250, lanes=lanes_at(SIX, rate=0.5, table="steady", boss_point=300),
    items=items_up("items_mutant", per=3), theme=0)))

# 34: a shield over a bomb.
N.append(("shielded_path", stay(
    "A bomb at the end of the row; the shield scroll beside it lets the fish take the bomb out safely.",
    [[fish(-1.6, -1.1, 2, "a1"), fish(1.6, -0.8, 3, "a2"), fish(0, -0.2, 6, "a3")],
     [bomb(-2.6, 1.5), shield(-1.7, 1.0, 2), fish(1.6, 1.2, 12, "b1"), fish(0, 2.4, 18, "b2"), fish(-1.6, 2.3, 8, "b3")],
     [fish(-1.6, 1.2, 40, "c1"), fish(1.6, 1.5, 30, "c2"), fish(0, 2.4, 95, "c3")]],
    theme=1)))

# 35: a hungry boss hunt.
N.append(("hungry_boss", move(
    "Hunger and a 150-point boss.",
    mode="MoveCarnage", goal="Boss", hunger=18, lanes=lanes_at(SIX, rate=0.5, table="boss", boss_point=150),
    boss=boss_fish(2, -6.5, 150, scale=1.5, end=(-4, 0)), items=items_up("items_kind"), theme=2)))

# 36: pearls spread wide, with poison.
N.append(("pearl_reef", move(
    "Seven pearls, two of them inside poison clouds.",
    goal="Pearl", lanes=lanes_at(SIX, rate=0.5, table="steady", boss_point=120),
    pearls=[(-4, 6.5, 1), (4, 6, 1), (-1, 3.5, 2), (1, -3.5, 2), (-4, -6, 1), (4, -6.5, 1)],
    hazards=[poison(-3.5, 3.5, 2.5, 2), poison(3.5, -3.5, 2.5, 2)], theme=0, extra=3)))

# 37: hunger with lightning.
N.append(("hungry_lightning", stay(
    "Hunger and lightning: the scroll kills two guards, but eating is what feeds the fish.",
    [[fish(-1.6, -1.0, 2, "a1"), fish(1.6, -0.7, 4, "a2"), fish(0, -0.1, 5, "a3")],
     [fish(-1.6, 1.0, 10, "b1"), lightning(1.7, 1.0, [("c2", 60), ("c3", 120)]), fish(0.2, 1.9, 16, "b2")],
     [fish(-1.6, 1.0, 30, "c1"), fish(1.6, 1.2, 70, "c2"), fish(0, 1.9, 130, "c3")]],
    mode="StayCarnage", hunger=16, theme=0)))

# 38: night and a points goal.
N.append(("midnight_growth", move(
    "Night and a points goal: reach 100 points in the dark.",
    mode="MoveNight", goal="Classic2", target=100, lanes=lanes_at(SIX, rate=0.5, table="night", boss_point=260),
    scrolls=scrolls_down("Yellow", rate=0.1), items=items_up("items_kind"), theme=1)))

# 39: a boost puzzle.
N.append(("multiply_puzzle", stay(
    "Order of boosts: x2 after the +30 is worth more than before it.",
    [[fish(-1.6, -1.0, 3, "a1"), fish(1.6, -0.8, 4, "a2"), fish(0, -0.2, 8, "a3")],
     [boost(-1.7, 1.0, 30), fish(0, 1.1, 16, "b1"), boost(1.7, 1.1, 2, "Multiply"), fish(-0.9, 2.3, 30, "b2"), fish(1.0, 2.4, 40, "b3")],
     [fish(-1.7, 1.2, 120, "c1"), fish(1.7, 1.5, 180, "c2"), fish(0, 2.5, 320, "c3", scale=1.1)]],
    theme=2)))

# 40: a big boss.
N.append(("reef_tyrant", move(
    "A 300-point tyrant and seven lanes of fish.",
    goal="Boss", lanes=lanes_at(SEVEN, rate=0.5, table="boss", boss_point=300),
    boss=boss_fish(0, 7, 300, scale=1.7, end=(-4.5, 0), speed=1.5), items=items_up(per=3),
    scrolls=scrolls_down("Blue", rate=0.08, time=8), theme=0)))

# 41: hunger, poison and bombs.
N.append(("toxic_hunger", move(
    "Hunger, poison and bombs: eat 18 fish.",
    mode="MoveCarnage", goal="Classic1", target=18, hunger=16,
    lanes=lanes_at(SIX, rate=0.55, table="hungry", boss_point=160),
    hazards=[poison(0, 5, 3, 2), poison(-3.5, -5, 2.5, 2)], bombs=bombs_down(rate=0.1), theme=1)))

# 42: five chained layers.
N.append(("chain_tower", stay(
    "Five chained layers climbing the tower.",
    STAY_DESIGNS["tower"],
    chains=True, theme=1)))

# 43: pearls in poison.
N.append(("poison_pearls", move(
    "Pearls past the clouds: each of the four pearls lies just beyond a poison cloud.",
    goal="Pearl", lanes=lanes_at(SIX, rate=0.45, table="calm", boss_point=150),
    pearls=[(-3.5, 5.5, 2), (3.5, 5.5, 1), (-3.5, -5.5, 1), (3.5, -5.5, 2)],
    hazards=[poison(-4, 3.5, 3, 1.5), poison(4, 3.5, 3, 1.5), poison(-4, -3.5, 3, 1.5), poison(4, -3.5, 3, 1.5)],
    scrolls=scrolls_down("Blue", rate=0.1), theme=2, extra=3)))

# 44: night, bombs and light.
N.append(("dark_mines", move(
    "Night and bombs: the light scroll shows them in time. Eat 16 fish.",
    mode="MoveNight", goal="Classic1", target=16, lanes=lanes_at(SIX, rate=0.5, table="night", boss_point=140),
    bombs=bombs_down(rate=0.1), scrolls=scrolls_down("Yellow", rate=0.12), theme=0)))

# 45: hunger over four layers.
N.append(("long_hunger", stay(
    "Four layers, one pan after another, and a hunger bar of 14 seconds.",
    [[fish(-1.6, -1.0, 2, "a1"), fish(1.6, -0.7, 3, "a2"), fish(0, -0.1, 6, "a3")],
     [fish(-1.6, 1.0, 10, "b1"), fish(1.6, 1.2, 8, "b2"), fish(0, 1.9, 22, "b3")],
     [fish(-1.6, 1.0, 30, "c1"), boost(1.6, 0.9, 2, "Multiply"), fish(0, 1.9, 70, "c2")],
     [fish(-1.6, 1.0, 150, "d1"), fish(1.6, 1.2, 120, "d2"), fish(0, 1.9, 400, "d3")]],
    mode="StayCarnage", hunger=14, theme=2)))

# 46: a big points goal.
N.append(("growth_spurt", move(
    "Grow to 400 points among seven lanes.",
    goal="Classic2", target=400, lanes=lanes_at(SEVEN, rate=0.55, table="fierce", boss_point=500),
    items=items_up(per=3), theme=1)))

# 47: rage turns and mutants.
N.append(("mutant_rage", stay(
    "A rage of two turns and a mutant boost: spend the rage on the two biggest fish.",
    [[fish(-1.6, -1.0, 3, "a1"), fish(1.6, -0.7, 2, "a2"), fish(0, -0.1, 6, "a3")],
     [fish(-1.6, 1.1, 12, "b1"), boost(1.6, 1.0, 2, "Multiply", "Mutant"), fish(0, 2.1, 20, "b2")],
     [fish(-1.7, 1.1, 50, "c1"), rage(0, 1.0, 2), fish(1.7, 1.3, 60, "c2"), fish(-0.9, 2.5, 500, "c3"), fish(1.0, 2.6, 700, "c4")]],
    theme=0)))

# 48: hunger and a points goal, harder.
N.append(("hunger_race", move(
    "Hunger and 350 points, with bombs.",
    mode="MoveCarnage", goal="Classic2", target=350, hunger=15,
    lanes=lanes_at(SIX, rate=0.55, table="hungry", boss_point=450), bombs=bombs_down(rate=0.08),
    items=items_up("items_kind"), theme=2)))

# 49: the last boss before the themes.
N.append(("king_of_the_reef", move(
    "The king: a 500-point boss with bombs, poison and seven lanes.",
    goal="Boss", lanes=lanes_at(SEVEN, rate=0.5, table="boss", boss_point=500),
    boss=boss_fish(0, -7, 500, scale=1.8, end=(4.5, 0), speed=1.2), bombs=bombs_down(rate=0.06),
    hazards=[poison(-3.5, 3, 2.5, 2)], items=items_up(per=3), scrolls=scrolls_down("Blue", rate=0.08),
    theme=0, extra=5)))

# 50..53: the map themes take over the backgrounds.
N.append(("theme_shelves", stay(
    "Map themes from here on: four layers with chains, lightning and a x2 boost.",
    [[fish(-1.6, -1.0, 3, "a1"), fish(1.6, -0.7, 2, "a2"), fish(0, -0.1, 7, "a3")],
     [fish(-1.6, 1.1, 12, "b1"), boost(1.6, 1.0, 2, "Multiply"), fish(0, 2.1, 30, "b2")],
     [fish(-1.7, 1.1, 50, "c1"), lightning(0, 1.0, [("d3", 300)]), fish(1.7, 1.3, 60, "c2")],
     [fish(-1.6, 1.2, 150, "d1"), fish(1.6, 1.4, 200, "d2"), fish(0, 2.4, 420, "d3", scale=1.2)]],
    chains=True, theme=1)))
N.append(("theme_night", move(
    "Night under the chosen theme: eat 20 fish; hunters swim a middle lane.",
    mode="MoveNight", goal="Classic1", target=20, lanes=hunted(lanes_at(SIX, rate=0.55, table="steady", boss_point=180)),
    scrolls=scrolls_down("Yellow", rate=0.12), bombs=bombs_down(rate=0.06), theme=2)))
N.append(("theme_pearls", move(
    "Eight pearls under the chosen theme.",
    goal="Pearl", lanes=lanes_at(SEVEN, rate=0.55, table="fierce", boss_point=160),
    pearls=[(-4, 6.5, 1), (0, 7, 1), (4, 6.5, 1), (-4, 0, 2), (4, 0, 2), (-4, -6.5, 1), (0, -7, 1), (4, -6.5, 1)],
    items=items_up(), theme=0, extra=4)))
N.append(("theme_boss", move(
    "The last numbered level: a 600-point boss with hunger.",
    mode="MoveCarnage", goal="Boss", hunger=20, lanes=lanes_at(SEVEN, rate=0.55, table="boss", boss_point=600),
    boss=boss_fish(-2, 6, 600, scale=1.9, end=(4, 0), speed=1.6), items=items_up("items_kind", per=3),
    scrolls=scrolls_down("Blue", rate=0.08, time=8), theme=1, extra=6)))

assert len(N) == 54, len(N)

# ----------------------------------------------------------------------------------------------
# Loop levels: remixes of the numbered designs, each harder than the level it grew from.


def remix_move(src, name, about, **changes):
    _, base = src
    level = clone(base)
    for key in ("isTutor", "isCustomText", "customText"):
        level.pop(key, None)
    if "goal" in changes:
        level["miniMode"] = changes["goal"]
    if "target" in changes:
        for g, key in TARGETS.items():
            level.pop(key, None)
        if level["miniMode"] in TARGETS:
            level[TARGETS[level["miniMode"]]] = changes["target"]
    if "mode" in changes:
        level["mode"] = changes["mode"]
        if changes["mode"] == "MoveCarnage":
            level["hungerTime"] = changes.get("hunger", 18)
    if "theme" in changes:
        level["background"] = {"theme": changes["theme"]}
    sp = level["spawners"]
    for lane in sp["enemies"]:
        if "table" in changes:
            lane["spawnData"] = changes["table"]
        lane["rate"] = round(lane["rate"] * changes.get("rate", 1.15), 3)
        lane["speed"] = round(lane["speed"] * changes.get("speed", 1.1), 3)
        if "boss_point" in changes:
            lane["bossPoint"] = changes["boss_point"]
    for key in ("bombs", "scrolls", "items"):
        if key in changes:
            sp[key] = changes[key]
    if "hazards" in changes:
        level["hazards"] = changes["hazards"]
    if "boss" in changes:
        level["boss"] = changes["boss"]
        for lane in sp["enemies"]:
            lane["bossPoint"] = max(lane["bossPoint"], int(changes["boss"]["point"] * 1.5))
    level["extraPearl"] = level.get("extraPearl", 0) + 2
    return name, (about, level)


def remix_stay(layers, name, about, **kw):
    return name, stay(about, layers, **kw)


L = []
n = dict(N)
L.append(remix_move(n["busy_lanes"], "loop_busy_lanes", "Busy lanes, faster, 16 fish.", target=16, table="steady", theme=2))
L.append(remix_stay(STAY_DESIGNS["climb"], "loop_climb_mirrored", "The reef climb, mirrored and doubled.", mirror=True, k=2, theme=2))
L.append(remix_move(n["first_boss"], "loop_first_boss", "The first boss, at 150 points.", boss=boss_fish(2, 6.5, 150, scale=1.5, end=(-4, 0)), boss_point=150, table="fierce", theme=1))
L.append(remix_move(n["night_dive"], "loop_night_dive", "Night dive, 14 fish, bombs, no hunters.", target=14, table="night", bombs=bombs_down(rate=0.08), theme=0))
L.append(remix_move(n["pearl_hunt"], "loop_pearl_hunt", "Pearl hunt with bombs and faster lanes.", bombs=bombs_down(rate=0.1), table="steady", theme=2))
L.append(remix_stay(STAY_DESIGNS["lightning"], "loop_lightning_chains", "Lightning behind chains, mirrored.", mirror=True, chains=True, theme=1))
L.append(remix_move(n["poison_clouds"], "loop_poison_clouds", "Poison clouds, 18 fish, fierce lanes.", target=18, table="fierce", theme=1))
L.append(remix_stay(STAY_DESIGNS["pinwheel"], "loop_pinwheel", "Pinwheel: four fish a layer and a x2 boost before the big one.", theme=0))
L.append(remix_move(n["grow_to_sixty"], "loop_grow_big", "Grow to 200 points.", target=200, boss_point=260, table="steady", theme=0))
L.append(remix_stay(STAY_DESIGNS["hunger"], "loop_hungry_shelves", "Starving shelves, 13 seconds of hunger.", mode="StayCarnage", hunger=13, mirror=True, theme=0))
L.append(remix_move(n["boss_in_the_fog"], "loop_boss_fog", "The fog boss at 170 points.", boss=boss_fish(-2, 5, 170, scale=1.6, end=(4, 0)), boss_point=170, theme=0))
L.append(remix_move(n["lantern_night"], "loop_lantern_night", "Lantern night, 18 fish.", target=18, table="steady", theme=2))
L.append(remix_move(n["pearls_under_fire"], "loop_pearls_fire", "Pearls under heavier fire.", bombs=bombs_down(rate=0.14, per=2), theme=2))
L.append(remix_stay(STAY_DESIGNS["ladder"], "loop_ladder", "A five-layer ladder, two fish a layer, with chains.", chains=True, theme=2))
L.append(remix_move(n["bombs_away"], "loop_bombs_away", "Bombs away, 200 points.", target=200, boss_point=260, bombs=bombs_down(rate=0.15, per=2), theme=0))
L.append(remix_stay(STAY_DESIGNS["traps"], "loop_trap_garden", "A garden of traps and a +40 boost.", theme=1))
L.append(remix_move(n["feeding_frenzy"], "loop_frenzy", "Feeding frenzy, 250 points, 14 seconds.", target=250, boss_point=320, mode="MoveCarnage", hunger=14, theme=1))
L.append(remix_stay(STAY_DESIGNS["shielded"], "loop_two_bombs", "Two bombs and one shield of two turns.", theme=2))
L.append(remix_move(n["red_tide"], "loop_red_tide", "Red tide, 22 fish.", target=22, theme=0))
L.append(remix_move(n["boss_and_bombs"], "loop_boss_bombs", "Boss and bombs at 260 points.", boss=boss_fish(2, 6.5, 260, scale=1.7, end=(-4, 0)), boss_point=260, theme=2))
L.append(remix_stay(STAY_DESIGNS["rage"], "loop_rage_mirrored", "Rage, mirrored and doubled.", mirror=True, k=2, theme=1))
L.append(remix_move(n["boss_at_night"], "loop_night_boss", "The night boss at 90 points.", boss=boss_fish(-2.5, -4.5, 90, scale=1.6, end=(5, 0), speed=0.8), boss_point=110, table="calm", theme=0))
L.append(remix_stay(STAY_DESIGNS["mutant"], "loop_mutant_maze", "The mutant maze, mirrored.", mirror=True, theme=0))
L.append(remix_move(n["mutant_currents"], "loop_mutant_currents", "Mutant currents, 200 points.", target=200, boss_point=500, theme=1))
L.append(remix_move(n["pearl_reef"], "loop_pearl_reef", "Pearl reef with a shield scroll now and then.", table="calm", scrolls=scrolls_down("Blue", rate=0.1), theme=2))
L.append(remix_stay(STAY_DESIGNS["tower"], "loop_tower_hunger", "The chain tower with hunger.", mode="StayCarnage", chains=True, hunger=16, theme=2))
L.append(remix_move(n["midnight_growth"], "loop_midnight", "Midnight growth, 300 points.", target=300, boss_point=360, theme=0))
L.append(remix_move(n["reef_tyrant"], "loop_tyrant", "The tyrant at 400 points.", boss=boss_fish(0, 7, 400, scale=1.8, end=(-4.5, 0), speed=1.5), boss_point=400, theme=1))
L.append(remix_move(n["toxic_hunger"], "loop_toxic_hunger", "Toxic hunger, 22 fish.", target=22, theme=2))
L.append(remix_move(n["growth_spurt"], "loop_growth_spurt", "Growth spurt to 600 points.", target=600, boss_point=750, theme=0))
L.append(remix_move(n["king_of_the_reef"], "loop_king", "The king returns at 800 points.", boss=boss_fish(0, -7, 800, scale=1.9, end=(4.5, 0), speed=1.6), boss_point=800, theme=2))
assert len(L) == 31, len(L)

# ----------------------------------------------------------------------------------------------
# Survival levels (the Testing game mode): no goal, grow as far as you can.


def survival(about, lanes, theme, items=None, bombs=None, scrolls=None, hazards=None):
    return move(about, goal="Endless", lanes=lanes, items=items, bombs=bombs, scrolls=scrolls, hazards=hazards,
                theme=theme)


S = [
    ("survival_open", survival("Open water: six lanes, boosts from below.",
                               lanes_at(SIX, rate=0.45, table="survival", boss_point=10000), 2, items=items_up())),
    ("survival_bombs", survival("Bomb field: five lanes and bombs from above.",
                                lanes_at(FIVE, rate=0.45, table="survival", boss_point=10000), 0,
                                bombs=bombs_down(rate=0.1), items=items_up("items_kind"))),
    ("survival_poison", survival("Poison reef: clouds at the sides, seven lanes.",
                                 lanes_at(SEVEN, rate=0.5, table="survival", boss_point=10000), 1,
                                 hazards=[poison(-4, 4, 2.5, 2), poison(4, -4, 2.5, 2)], items=items_up())),
    ("survival_rush", survival("Rush: fast lanes, more big fish, red scrolls.",
                               lanes_at(SIX, rate=0.6, speed=0.9, table="survival_rush", boss_point=10000), 2,
                               scrolls=scrolls_down("Red", rate=0.1, time=6), items=items_up())),
    ("survival_shield", survival("Shield drift: bombs and blue scrolls.",
                                 lanes_at(FIVE, rate=0.5, table="survival", boss_point=10000), 0,
                                 bombs=bombs_down(rate=0.12, per=2), scrolls=scrolls_down("Blue", rate=0.1))),
    ("survival_deep", survival("The deep: four slow lanes of bigger fish.",
                               lanes_at(FOUR, rate=0.4, speed=0.6, per=3, pool=4, table="survival_rush",
                                        boss_point=10000), 1, items=items_up("items_mutant"))),
]

# ----------------------------------------------------------------------------------------------
# Output


def dump_level(path, about, level):
    # Entities one per line: easier to read and to diff.
    with open(path, "w") as f:
        f.write("// " + about + "\n")
        f.write("// Made by tools/levelgen.py.\n")
        f.write(_compact(level))
        f.write("\n")


def _compact(level):
    def enc(v, indent):
        pad = "  " * indent
        if isinstance(v, dict):
            if _flat(v):
                return json.dumps(v, separators=(", ", ": "))
            items = [pad + "  " + json.dumps(k) + ": " + enc(x, indent + 1) for k, x in v.items()]
            return "{\n" + ",\n".join(items) + "\n" + pad + "}"
        if isinstance(v, list):
            if all(not isinstance(x, (dict, list)) for x in v):
                return json.dumps(v, separators=(", ", ": "))
            items = [pad + "  " + enc(x, indent + 1) for x in v]
            return "[\n" + ",\n".join(items) + "\n" + pad + "]"
        return json.dumps(v)

    return enc(level, 0)


def _flat(d):
    # An entity, a zone or a spawner: one line unless it holds a list of objects.
    for v in d.values():
        if isinstance(v, list) and any(isinstance(x, dict) for x in v):
            return False
        if isinstance(v, dict) and not _flat(v):
            return False
    return len(json.dumps(d)) < 400


# The curve of the move levels: by its place in the order of play (level 0 to level 84, where the
# loop levels have been played once), a level's lanes swim faster, hold more fish and send them
# more often, so the open water fills up and the bigger fish come sooner.
LAST_PLAYED = 84


def loop_played_at(k):
    """The first saved level that plays loop level k (level 54 plays loop 24, 61 to 84 loops 1
    to 24); loop 0 is never played and counts as the last."""
    for level in range(54, 31 * 31):  # from 961 on the loop arithmetic never ends
        jump, x = level // 31, level
        while x >= 31:
            x = x % 31 + jump
        if x == k:
            return level
    return LAST_PLAYED


def curve(level, f):
    for lane in level.get("spawners", {}).get("enemies", []):
        per = 2 if f < 0.4 else 3
        lane["speed"] = round(max(lane["speed"], 0.9 + 0.5 * f), 2)
        lane["enemiesPerTime"] = max(lane["enemiesPerTime"], per)
        lane["amountToPool"] = max(lane["amountToPool"], lane["enemiesPerTime"] + 1)
        lane["rate"] = round(lane["rate"] + 0.1 * f, 2)


def main():
    for i, (_, (_, level)) in enumerate(N):
        if level["mode"].startswith("Move"):
            curve(level, i / LAST_PLAYED)
    for k, (_, (_, level)) in enumerate(L):
        if level["mode"].startswith("Move"):
            curve(level, min(loop_played_at(k), LAST_PLAYED) / LAST_PLAYED)
    # Each list and how its files are named from the position and the design's name.
    lists = [(N, lambda i, name: "%02d_%s.json" % (i, name)),
             (L, lambda i, name: "loop%02d_%s.json" % (i, name[5:] if name.startswith("loop_") else name)),
             (S, lambda i, name: name + ".json")]
    files = []
    for designs, file_name in lists:
        files.append([])
        for i, (name, (about, level)) in enumerate(designs):
            fname = file_name(i, name)
            dump_level(os.path.join(LEVELS, fname), about, level)
            files[-1].append(fname)
    catalogue_levels, catalogue_loops, catalogue_survival = files
    every = catalogue_levels + catalogue_loops + catalogue_survival
    assert len(set(every)) == len(every), "two levels share a file name"

    def row(files):
        return ",\n".join("    " + ", ".join(json.dumps(f) for f in files[i:i + 3]) for i in range(0, len(files), 3))

    with open(os.path.join(LEVELS, "catalogue.json"), "w") as f:
        f.write("// The level catalogue: 54 numbered levels (0..53), 31 loop levels played from level 54 on,\n")
        f.write("// the survival levels, the map-theme backgrounds (one per theme, in theme order) and the\n")
        f.write("// trails. Made by tools/levelgen.py; each file is its own design.\n{\n")
        f.write('  "levels": [\n' + row(catalogue_levels) + "\n  ],\n")
        f.write('  "loopLevels": [\n' + row(catalogue_loops) + "\n  ],\n")
        f.write('  "loopNewLevels": [\n' + row(catalogue_survival) + "\n  ],\n")
        f.write('  "horizontalMaps": [\n    {"theme": 0}, {"theme": 1}, {"theme": 2}\n  ],\n')
        f.write('  "verticalMaps": [\n    {"theme": 0}, {"theme": 1}, {"theme": 2}\n  ],\n')
        f.write('  "trails": [\n    "bubbles", "sparkle", "ribbon", "stars", "hearts", "ink"\n  ]\n}\n')
    print("wrote %d levels, %d loop levels, %d survival levels" % (len(N), len(L), len(S)))


if __name__ == "__main__":
    sys.exit(main())
