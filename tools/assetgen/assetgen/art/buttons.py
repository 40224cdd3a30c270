"""Captioned buttons: one look for every screen, in English and Chinese."""
import math

from .. import canvas as cv
from .. import palette as pal

# key: (English, Chinese)
CAPTIONS = {
    "pause_resume": ("RESUME", "继续"),
    "pause_restart": ("RESTART", "重新开始"),
    "pause_menu": ("MENU", "主菜单"),
    "pass_shop": ("SHOP", "商店"),
    "pass_choose": ("LEVELS", "选择关卡"),
    "pass_share": ("SHARE", "分享"),
    "pass_next": ("NEXT", "下一关"),
    "pass_retry": ("RETRY", "重试"),
    "double_video": ("2x COINS", "金币翻倍"),
    "pass_level_video": ("SKIP LEVEL", "直接过关"),
    "menu": ("MENU", "菜单"),
    "clearscores": ("RESET", "清除记录"),
    "shop_back": ("LEVELS", "选择关卡"),
    "shop_menu": ("MENU", "菜单"),
    "shop_choose": ("CHOOSE", "选用"),
    "shop_buy": ("BUY", "购买"),
    "shop_selected": ("IN USE", "使用中"),
    "exit_yes": ("YES", "是"),
    "exit_no": ("NO", "否"),
    "main_play": ("PLAY", "开始"),
    "main_moregames": ("MORE GAMES", "更多游戏"),
    "main_shop": ("SHOP", "商店"),
}

STYLES = {
    "red": ((236, 92, 40), pal.MENU_RED, (120, 24, 0), pal.WHITE),
    "blue": ((80, 156, 226), (36, 94, 170), (18, 46, 96), pal.WHITE),
    "gold": ((255, 240, 120), (246, 190, 10), (150, 96, 0), (90, 46, 0)),
    "grey": ((180, 188, 200), (120, 130, 146), (70, 76, 90), pal.WHITE),
}


def pill(ctx, w, h, style, r=None):
    top, base, edge, _ = STYLES[style]
    r = h / 2 if r is None else r
    cv.rounded_rect(ctx, 1, 0.5, w - 2, h - 2, r)
    cv.set_color(ctx, edge)
    ctx.fill()
    cv.rounded_rect(ctx, 1, 1.8, w - 2, h - 2.8, r)
    ctx.set_source(cv.linear(0, h, 0, 0, [(0, top), (0.55, base), (1, cv.darken(base, 0.15))]))
    ctx.fill_preserve()
    cv.set_color(ctx, pal.WHITE, 0.9)
    ctx.set_line_width(1.4)
    ctx.stroke()
    # Gloss on the upper half.
    cv.rounded_rect(ctx, 4, h * 0.55, w - 8, h * 0.34, r * 0.6)
    ctx.set_source(cv.linear(0, h, 0, h * 0.5, [(0, pal.WHITE, 0.4), (1, pal.WHITE, 0.05)]))
    ctx.fill()


def caption(ctx, key, lang, cx, cy, size, max_w, color):
    en, cn = CAPTIONS[key]
    s = cn if lang == "cn" else en
    cv.text(ctx, s, cx, cy, size * (1.05 if lang == "cn" else 1.0), color, lang=lang, max_w=max_w)


def icon(ctx, kind, cx, cy, s, color):
    cv.set_color(ctx, color)
    if kind == "play":
        cv.polygon(ctx, [(cx - s * 0.4, cy - s * 0.5), (cx + s * 0.55, cy), (cx - s * 0.4, cy + s * 0.5)])
        ctx.fill()
    elif kind == "video":
        cv.rounded_rect(ctx, cx - s * 0.6, cy - s * 0.42, s * 0.85, s * 0.84, s * 0.15)
        ctx.fill()
        cv.polygon(ctx, [(cx + s * 0.3, cy), (cx + s * 0.65, cy + s * 0.35), (cx + s * 0.65, cy - s * 0.35)])
        ctx.fill()


def text_button(c, lang, key, style):
    ctx, w, h = c.ctx, c.w, c.h
    pill(ctx, w, h, style)
    col = STYLES[style][3]
    if key in ("double_video", "pass_level_video"):
        icon(ctx, "video", h * 0.7, h / 2 + 0.6, h * 0.55, col)
        caption(ctx, key, lang, w / 2 + h * 0.35, h / 2 + 0.6, h * 0.5, w - h * 1.8, col)
    else:
        caption(ctx, key, lang, w / 2, h / 2 + 0.6, h * 0.52, w - h, col)


def sign_button(c, lang, key, pressed):
    """Main menu buttons: painted arrow signs nailed to the signpost."""
    ctx, w, h = c.ctx, c.w, c.h
    body = (236, 84, 30) if pressed else pal.MENU_RED
    if pressed:
        body = cv.lighten(pal.MENU_RED, 0.25)
    pts = [(2, 3), (w - 16, 3), (w - 2, h / 2), (w - 16, h - 3), (2, h - 3)]
    ctx.save()
    ctx.translate(0, -1.5)
    cv.polygon(ctx, pts)
    ctx.set_source_rgba(0, 0, 0, 0.3)
    ctx.fill()
    ctx.restore()
    cv.polygon(ctx, pts)
    ctx.set_source(cv.linear(0, h, 0, 0, [(0, cv.lighten(body, 0.2)), (1, cv.darken(body, 0.2))]))
    ctx.fill_preserve()
    cv.set_color(ctx, pal.COIN if pressed else pal.WHITE)
    ctx.set_line_width(2.0)
    ctx.stroke()
    # Snow on the top edge and two nails.
    ctx.move_to(4, h - 3)
    ctx.curve_to(w * 0.3, h + 0.5, w * 0.6, h - 0.5, w - 17, h - 3)
    ctx.close_path()
    cv.set_color(ctx, pal.SNOW)
    ctx.fill()
    for x in (8, w - 22):
        ctx.arc(x, h / 2, 1.4, 0, 2 * math.pi)
        cv.set_color(ctx, (90, 30, 10))
        ctx.fill()
    caption(ctx, key, lang, w / 2 - 5, h / 2, h * 0.42, w - 40, pal.COIN if pressed else pal.WHITE)
