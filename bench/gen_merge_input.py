#!/usr/bin/env python3
"""Writes the merge benchmark's input: about a million GBK lines over four files, CR LF line
breaks, deterministic (fixed seed). Lines are contact-like records (e-mail addresses, trade words
with Chinese city names); about a quarter repeat an earlier line, half of those in another letter
case, so the merge has real duplicates to drop.

Usage: gen_merge_input.py OUTPUT_DIR [TOTAL_LINES]
"""
import os
import random
import sys

CITIES = "北京 上海 广州 深圳 杭州 南京 苏州 天津 重庆 成都 武汉 西安 长沙 厦门 青岛 大连".split()
TRADES = "服装 服饰 制衣 时装 旅游 电子 机械 化工 五金 塑料 家具 印刷 包装 建材 食品 医药".split()
MARKERS = ["传真:", "FAX:", "mail:", "电话:", "手机:", "QQ:"]
DOMAINS = ["example.com", "Example.NET", "mail.example.org", "SHOP.example.cn"]
LETTERS = "abcdefghijklmnopqrstuvwxyz0123456789"


def fresh_line(rng):
    kind = rng.random()
    name = "".join(rng.choice(LETTERS) for _ in range(rng.randint(5, 12)))
    if kind < 0.5:
        if rng.random() < 0.3:
            name = name.capitalize()
        return f"{name}@{rng.choice(DOMAINS)}"
    if kind < 0.8:
        return f"{rng.choice(CITIES)} {rng.choice(TRADES)} {rng.choice(MARKERS)} {name}"
    return f"http://www.{name}.com/{rng.choice(TRADES)}{rng.randint(1, 999)}"


def variant(line, rng):
    return line.swapcase() if rng.random() < 0.5 else line


def main():
    out_dir = sys.argv[1]
    total = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
    rng = random.Random(20261212)
    os.makedirs(out_dir, exist_ok=True)
    lines = []
    for _ in range(total):
        if lines and rng.random() < 0.25:
            lines.append(variant(rng.choice(lines), rng))
        else:
            lines.append(fresh_line(rng))
    per_file = (total + 3) // 4
    for part in range(4):
        chunk = lines[part * per_file:(part + 1) * per_file]
        with open(os.path.join(out_dir, f"part{part + 1}.txt"), "wb") as f:
            f.write(b"".join(line.encode("gbk") + b"\r\n" for line in chunk))


if __name__ == "__main__":
    main()
