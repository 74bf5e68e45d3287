#!/usr/bin/env python3
"""Writes the merge benchmark's input over four files, CR LF line breaks, deterministic (fixed
seed), in one of two shapes:

short  about a million contact-like records (e-mail addresses, trade words with Chinese city
       names, web addresses), 10 to 40 bytes each;
long   page lines of 30 to 200 GBK bytes: Chinese prose around contacts (e-mail, fax, telephone,
       mobile and QQ numbers, web addresses), as a harvest's saved page text holds them.

In both, about a quarter of the lines repeat an earlier line, half of those in another letter
case, so the merge has real duplicates to drop.

Usage: gen_merge_input.py OUTPUT_DIR [TOTAL_LINES] [short|long]
"""
import os
import random
import sys

CITIES = "北京 上海 广州 深圳 杭州 南京 苏州 天津 重庆 成都 武汉 西安 长沙 厦门 青岛 大连".split()
TRADES = "服装 服饰 制衣 时装 旅游 电子 机械 化工 五金 塑料 家具 印刷 包装 建材 食品 医药".split()
MARKERS = ["传真:", "FAX:", "mail:", "电话:", "手机:", "QQ:"]
DOMAINS = ["example.com", "Example.NET", "mail.example.org", "SHOP.example.cn"]
LETTERS = "abcdefghijklmnopqrstuvwxyz0123456789"
PROSE = ("欢迎 光临 我们 公司 提供 专业 服务 产品 价格 优惠 地址 招聘 信息 网站 首页 关于 新闻 中心 "
         "客户 质量 技术 支持 合作 伙伴 设备 制造 销售 部门 经理 先生 女士 有限 责任 集团 批发 "
         "零售 工厂 加工 定制 出口 贸易 联系 我们 ， 。 、 ； （ ） ： 【 】").split()
LABELS = ["传真：", "Fax: ", "FAX:", "电话：", "手机：", "QQ：", "qq ", "邮箱：", "E-mail: ", "联系人："]


def digits(rng, count):
    return "".join(rng.choice("0123456789") for _ in range(count))


def name(rng):
    return "".join(rng.choice(LETTERS) for _ in range(rng.randint(5, 12)))


def short_line(rng):
    kind = rng.random()
    text = name(rng)
    if kind < 0.5:
        if rng.random() < 0.3:
            text = text.capitalize()
        return f"{text}@{rng.choice(DOMAINS)}"
    if kind < 0.8:
        return f"{rng.choice(CITIES)} {rng.choice(TRADES)} {rng.choice(MARKERS)} {text}"
    return f"http://www.{text}.com/{rng.choice(TRADES)}{rng.randint(1, 999)}"


def contact(rng):
    label = rng.choice(LABELS)
    if "邮" in label or "mail" in label:
        return label + f"{name(rng)}@{rng.choice(DOMAINS)}"
    if "Q" in label or "q" in label:
        return label + digits(rng, rng.randint(5, 10))
    if "联系" in label:
        return label + rng.choice(["王先生", "李女士", "张经理", "陈小姐"])
    if "手机" in label:
        return label + "13" + digits(rng, 9)
    return label + "0" + digits(rng, 3) + "-" + digits(rng, 8)


def long_line(rng):
    target = rng.randint(30, 200)
    parts = [rng.choice(CITIES), rng.choice(TRADES)]
    while len("".join(parts).encode("gbk")) < target:
        roll = rng.random()
        if roll < 0.15:
            parts.append(contact(rng))
        elif roll < 0.18:
            parts.append(f" http://www.{name(rng)}.com ")
        else:
            parts.append(rng.choice(PROSE))
    return "".join(parts).encode("gbk")[:target].decode("gbk", errors="ignore")


def variant(line, rng):
    return line.swapcase() if rng.random() < 0.5 else line


def main():
    out_dir = sys.argv[1]
    total = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
    shape = sys.argv[3] if len(sys.argv) > 3 else "short"
    fresh_line = {"short": short_line, "long": long_line}[shape]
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
