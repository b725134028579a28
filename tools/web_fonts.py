#!/usr/bin/python3
"""Subsets the fonts the web page ships to the characters the app can show.

  web_fonts.py OUT_DIR TEXT_FONT EMOJI_FONT SOURCE_ROOT

Collects every character of the content's text files and of the program's sources (their string
literals hold the app's own words), adds printable ASCII and the common punctuation, and writes
OUT_DIR/text.ttf (from TEXT_FONT, face 0 of a collection) and OUT_DIR/emoji.ttf (from EMOJI_FONT)
with fontTools' pyftsubset (Debian's python3-fonttools).
"""
import pathlib
import subprocess
import sys

TEXT_SUFFIXES = {".json", ".csv", ".txt", ".cpp", ".h", ".md"}
SOURCE_FOLDERS = ["content", "engine", "framework", "ads", "resources", "kit", "goodssort", "tugwick", "startup",
                  "debug", "app"]


def characters(root: pathlib.Path) -> set:
    chars = {chr(c) for c in range(0x20, 0x7F)} | set("…—–“”‘’·×÷°、。，．：；！？（）《》「」『』【】〜～・￥")
    for folder in SOURCE_FOLDERS:
        for path in (root / folder).rglob("*"):
            if path.suffix in TEXT_SUFFIXES and path.is_file():
                chars |= set(path.read_text(encoding="utf-8", errors="ignore"))
    return {c for c in chars if c.isprintable() or ord(c) in (0x200D, 0xFE0F, 0x20E3)}


def subset(font: str, out: pathlib.Path, text_file: pathlib.Path, extra: list) -> None:
    subprocess.run([sys.executable, "-m", "fontTools.subset", font, f"--text-file={text_file}",
                    f"--output-file={out}", "--layout-features=*", "--notdef-outline", "--no-hinting", *extra],
                   check=True)


def main() -> int:
    out_dir, text_font, emoji_font, root = pathlib.Path(sys.argv[1]), sys.argv[2], sys.argv[3], pathlib.Path(sys.argv[4])
    out_dir.mkdir(parents=True, exist_ok=True)
    chars = characters(root)
    text_file = out_dir / "characters.txt"
    text_file.write_text("".join(sorted(chars)), encoding="utf-8")
    subset(text_font, out_dir / "text.ttf", text_file, ["--font-number=0"])
    subset(emoji_font, out_dir / "emoji.ttf", text_file, [])
    print(f"web fonts: {len(chars)} characters into {out_dir}/text.ttf and emoji.ttf")
    return 0


if __name__ == "__main__":
    sys.exit(main())
