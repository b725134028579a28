#!/usr/bin/env python3
"""The difficulty curve of both games, drawn: each game's automatic player plays every shipped
level headless, and per level the spare it wins with is plotted, Goods Sort's time left (and the
attempts it took), Tugwick's moves to spare, into docs/difficulty-goodssort.svg and
docs/difficulty-tugwick.svg. Levels harder than both their neighbours (a dip in the spare, or more
attempts than either neighbour) are listed in the README, between its difficulty markers.

    python3 tools/difficulty.py [path/to/pocketduo]     (make difficulty)
"""
import csv
import json
import os
import re
import subprocess
import sys
import tempfile

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GOODS_SORT_TABLE = os.path.join(ROOT, "content/StreamingAssets/0818b/data.csv")
TUGWICK_CONFIG = os.path.join(ROOT, "content/Tugwick/GameConfig.json")
FREE_MINUTE = 60  # seconds the time-out panel's free minute adds


def play(app, game, levels, report):
    """The automatic player over levels 1..levels; its report's records."""
    subprocess.run([app, "--headless", "--autoplay", game, "--from", "1", "--levels", str(levels),
                    "--report", report], check=True, stdout=subprocess.DEVNULL)
    with open(report, encoding="utf-8") as f:
        return json.load(f)


def dips(values, margin):
    """Indices whose value lies under both neighbours' and more than `margin` under their mean."""
    return [i for i in range(1, len(values) - 1)
            if values[i] < min(values[i - 1], values[i + 1]) and
            values[i] < (values[i - 1] + values[i + 1]) / 2 - margin]


def spikes(values):
    """Indices whose value lies over both neighbours'."""
    return [i for i in range(1, len(values) - 1) if values[i] > max(values[i - 1], values[i + 1])]


def goods_sort(app, tmp):
    with open(GOODS_SORT_TABLE, encoding="utf-8") as f:
        limits = {int(row["level"]): float(row["time"]) for row in csv.DictReader(f)}
    records = play(app, "goodssort", len(limits), os.path.join(tmp, "goodssort.json"))
    attempts, time_left = {}, {}
    for r in records:
        level = r["level"]
        attempts[level] = max(attempts.get(level, 0), r["attempt"])
        if r["won"]:
            extra = FREE_MINUTE * r["panels"].get("timeOut", 0)
            time_left[level] = limits[level] + extra - r["seconds"]
    levels = sorted(time_left)
    left = [time_left[n] for n in levels]
    tries = [attempts[n] for n in levels]
    fig, ax = plt.subplots(figsize=(12, 4.2))
    ax.plot(levels, left, color="#5B3FA8", linewidth=1.2, label="time left at the win (s)")
    ax.set_xlabel("level")
    ax.set_ylabel("time left (s)")
    ax.set_xlim(levels[0], levels[-1])
    ax.set_ylim(bottom=0)
    ax.grid(alpha=0.3)
    other = ax.twinx()
    other.bar(levels, tries, color="#FF9F1C", alpha=0.45, width=0.9, label="attempts")
    other.set_ylabel("attempts")
    other.set_ylim(0, max(3, max(tries)) + 1)
    harder = sorted({levels[i] for i in dips(left, 0.1 * sum(left) / len(left))} | {levels[i] for i in spikes(tries)})
    for n in harder:
        ax.axvline(n, color="#E8453C", alpha=0.25, linewidth=0.8)
    lines = ax.get_legend_handles_labels()
    bars = other.get_legend_handles_labels()
    ax.legend(lines[0] + bars[0], lines[1] + bars[1], loc="upper left")
    ax.set_title(f"Goods Sort: the automatic player over {len(levels)} levels")
    return fig, harder, (len(levels), sum(1 for t in tries if t == 1))


def tugwick(app, tmp):
    with open(TUGWICK_CONFIG, encoding="utf-8") as f:
        count = len(json.load(f)["levelConfigs"])
    records = play(app, "tugwick", count, os.path.join(tmp, "tugwick.json"))
    levels = [r["level"] for r in records]
    spare = [r["allowance"] - r["moves"] for r in records]
    fig, ax = plt.subplots(figsize=(12, 4.2))
    ax.plot(levels, spare, color="#34AADC", linewidth=1.2, marker="o", markersize=2.5, label="moves to spare")
    ax.set_xlabel("level")
    ax.set_ylabel("moves to spare")
    ax.set_xlim(levels[0], levels[-1])
    ax.set_ylim(bottom=0)
    ax.grid(alpha=0.3)
    harder = [levels[i] for i in dips(spare, 1)]
    for n in harder:
        ax.axvline(n, color="#E8453C", alpha=0.25, linewidth=0.8)
    ax.legend(loc="upper left")
    ax.set_title(f"Tugwick: the automatic player over {len(levels)} levels")
    return fig, harder, (len(levels), sum(1 for s in spare if s <= 1))


def save(fig, name):
    path = os.path.join(ROOT, "docs", name)
    fig.tight_layout()
    fig.savefig(path, format="svg", metadata={"Date": None})  # the same run, the same file
    plt.close(fig)
    return path


def replace_between(text, marker, body):
    pattern = re.compile(rf"(<!-- {marker} -->\n).*?(<!-- /{marker} -->)", re.S)
    if not pattern.search(text):
        sys.exit(f"difficulty: README.md has no <!-- {marker} --> ... <!-- /{marker} --> markers")
    return pattern.sub(lambda m: m.group(1) + body + "\n" + m.group(2), text)


def listed(levels):
    return ", ".join(str(n) for n in levels) if levels else "none"


def main():
    app = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/bin/pocketduo")
    plt.rcParams["svg.hashsalt"] = "pocketduo"  # the same ids in every run
    with tempfile.TemporaryDirectory() as tmp:
        gs_fig, gs_harder, (gs_levels, gs_first) = goods_sort(app, tmp)
        tw_fig, tw_harder, (tw_levels, tw_tight) = tugwick(app, tmp)
    print(save(gs_fig, "difficulty-goodssort.svg"))
    print(save(tw_fig, "difficulty-tugwick.svg"))
    readme = os.path.join(ROOT, "README.md")
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    text = replace_between(text, "difficulty-goodssort",
                           f"Won at the first attempt: {gs_first} of {gs_levels} levels. Harder than both neighbours "
                           f"(less time left, or more attempts): {listed(gs_harder)}.")
    text = replace_between(text, "difficulty-tugwick",
                           f"Won with one move to spare or less: {tw_tight} of {tw_levels} levels. Harder than both "
                           f"neighbours (fewer moves to spare): {listed(tw_harder)}.")
    with open(readme, "w", encoding="utf-8") as f:
        f.write(text)
    print(f"Goods Sort, harder than both neighbours: {listed(gs_harder)}")
    print(f"Tugwick, harder than both neighbours: {listed(tw_harder)}")


if __name__ == "__main__":
    main()
