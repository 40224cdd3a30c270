"""Every asset the game loads: the one table the generators and the asset test read."""
from dataclasses import dataclass

from .art import vehicles


@dataclass
class Img:
    name: str
    w: int
    h: int
    draw: object
    args: tuple = ()
    cn: bool = False  # carries words: also drawn as NAME-cn.png


@dataclass
class Family:
    pattern: str  # as the code formats it, e.g. "tree%d.png"
    first: int
    last: int


@dataclass
class Atlas:
    name: str     # NAME.png and NAME.atlas in each image set
    members: list  # Img entries, each with its -cn variant when it has one


IMAGES = []
FAMILIES = []
ATLASES = []


def add(name, w, h, draw, *args, cn=False):
    IMAGES.append(Img(name, w, h, draw, args, cn))


def family(pattern, first, last):
    FAMILIES.append(Family(pattern, first, last))


def atlas(name, names):
    members = [e for e in IMAGES if e.name in names]
    missing = set(names) - {e.name for e in members}
    if missing:
        raise ValueError(f"atlas {name} names unknown images {sorted(missing)}")
    ATLASES.append(Atlas(name, members))


# Trucks: the truck picture is centred on the chassis origin; the wheel width sets its radius.
for i, name in enumerate(vehicles.TRUCK_NAMES):
    add(name, *vehicles.TRUCK_SIZE, vehicles.truck, i)
for i, name in enumerate(vehicles.WHEEL_NAMES):
    w = vehicles.MODELS[i]["wheel"]
    add(name, w, w, vehicles.wheel, i)
for i, name in enumerate(vehicles.SHOP_NAMES):
    add(name, *vehicles.SHOP_SIZE, vehicles.shop, i)
family("truck%d.png", 2, 16)
family("wheel%d.png", 2, 16)
family("truck%d_shop.png", 2, 16)
add("rearlight.png", 28, 46, vehicles.rearlight)
add("progress_truck.png", 24, 16, vehicles.progress_truck)

# Level world.
from .art import world  # noqa: E402

add("terrain1.png", 128, 128, world.terrain1)
add("terrain2.png", 256, 256, world.terrain2)
family("terrain%d.png", 1, 2)
add("background_game.png", 720, 320, world.background_game)
add("foreground_game_0.png", 256, 128, world.foreground_game_0)
add("foreground_game_1.png", 256, 128, world.foreground_game_1)
for i, (kind, w, h) in enumerate(world.TREES):
    add(f"tree{i + 1}.png", w, h, world.tree, kind)
family("tree%d.png", 1, 16)
for i in range(1, 6):
    add(f"sign{i}.png", 28, 46, world.sign, i)
family("sign%d.png", 1, 5)
add("go.png", 72, 92, world.go)
add("dest.png", 112, 128, world.dest)
add("stop.png", 28, 64, world.stop)

# Obstacles and pickups: their picture sizes are their collision sizes.
from .art import objects  # noqa: E402

for k in range(1, 9):
    add(f"stone{k}.png", *objects.stone_size(k), objects.stone, k)
    size = (objects.LYING_DRUM, objects.LYING_DRUM) if k <= 4 else objects.STANDING_DRUM
    add(f"drum{k}.png", *size, objects.drum, k)
family("stone%d.png", 1, 8)
family("drum%d.png", 1, 8)
add("wood1.png", objects.LOG_SIZE, objects.LOG_SIZE, objects.wood)
family("wood%d.png", 1, 1)
add("reward.png", 20, 20, objects.reward, False)
add("reward2.png", 28, 28, objects.reward, True)
add("fire.png", 32, 32, objects.fire)
add("stars.png", 32, 32, objects.stars)
add("snow2.png", 16, 16, objects.snow2)

# HUD and touch controls, sized for a 480-point-wide screen.
from .art import buttons, hud, icon, promo, screens  # noqa: E402

add("icon.png", icon.SIZE, icon.SIZE, icon.app_icon)

add("board2.png", *hud.BOARD, hud.board2)
add("game_level.png", *hud.BOARD, hud.game_level, cn=True)
add("cargo.png", 24, 24, hud.cargo)
add("clock.png", 22, 22, hud.clock)
add("life_bg.png", 74, 12, hud.life_bg)
add("life.png", 74, 12, hud.life)
add("progress_board.png", 272, 22, hud.progress_board)
for name in ("accelerate", "brake", "clockwise", "counterclockwise"):
    add(f"{name}.png", 64, 64, getattr(hud, name))

# Captioned buttons.
for key in ("pause_resume", "pass_next"):
    add(f"{key}.png", 160, 24, buttons.text_button, key, "red", cn=True)
for key in ("pause_restart", "pause_menu", "pass_shop", "pass_choose", "pass_share", "pass_retry"):
    add(f"{key}.png", 160, 24, buttons.text_button, key, "blue", cn=True)
for key in ("double_video", "pass_level_video"):
    add(f"{key}.png", 160, 24, buttons.text_button, key, "gold", cn=True)
for key in ("menu", "clearscores", "shop_back", "shop_menu"):
    add(f"{key}.png", 96, 30, buttons.text_button, key, "blue", cn=True)
add("shop_buy.png", 120, 34, buttons.text_button, "shop_buy", "gold", cn=True)
add("shop_choose.png", 120, 34, buttons.text_button, "shop_choose", "red", cn=True)
add("shop_selected.png", 120, 34, buttons.text_button, "shop_selected", "grey", cn=True)
add("exit_yes.png", 96, 34, buttons.text_button, "exit_yes", "red", cn=True)
add("exit_no.png", 96, 34, buttons.text_button, "exit_no", "blue", cn=True)
for key in ("main_play", "main_moregames", "main_shop"):
    add(f"{key}_b.png", 140, 42, buttons.sign_button, key, False, cn=True)
    add(f"{key}_g.png", 140, 42, buttons.sign_button, key, True, cn=True)

# Screens and overlays.
add("Default.png", 720, 320, screens.default_splash, cn=True)
add("background_menu.png", 720, 320, screens.background_menu)
add("background_level.png", 720, 320, screens.background_level)
add("main_title.png", 300, 84, screens.main_title, cn=True)
add("mainol.png", 360, 220, screens.mainol)
for key, size in (("paused", (200, 44)), ("congratulations", (300, 52)), ("gameover_crash", (300, 52)),
                  ("gameover_time_isup", (300, 52)), ("goodjob", (300, 52)), ("exitnotice", (300, 52))):
    add(f"{key}.png", *size, screens.notice, key, cn=True)
add("mission_completed.png", 100, 100, screens.mission_completed)
add("yellowstarbig.png", 32, 32, screens.star, True)
add("greystarbig.png", 32, 32, screens.star, False)
add("yellowstar.png", 14, 14, screens.star, True)
add("greystar.png", 14, 14, screens.star, False)
add("levelboard1.png", 60, 60, screens.levelboard, False)
add("levelboard2.png", 60, 60, screens.levelboard, True)
family("levelboard%d.png", 1, 2)
add("lock.png", 22, 28, screens.lock)
add("big_dot.png", 16, 16, screens.dot, True)
add("small_dot.png", 10, 10, screens.dot, False)
add("choose_steer.png", 400, 250, screens.choose_steer, cn=True)
add("choose_steer_tilt.png", 150, 140, screens.choose_steer_tilt)
add("choose_steer_touch.png", 150, 140, screens.choose_steer_touch)
add("main_voice.png", 24, 24, screens.sound_button, True)
add("main_soundoff.png", 24, 24, screens.sound_button, False)
add("facebookNormal.png", 24, 24, screens.social, "page")
add("twitterNormal.png", 24, 24, screens.social, "chat")

# Shop.
add("background_wall.png", 320, 220, screens.background_wall)
add("background_shop.png", 720, 320, screens.background_shop)
add("shop_left.png", 40, 48, screens.shop_arrow, False)
add("shop_right.png", 40, 48, screens.shop_arrow, True)
add("coins.png", 20, 20, hud.coins)
add("vipcard.png", 170, 100, screens.vipcard, 200)
add("vipcard2.png", 170, 100, screens.vipcard, 500)

# Cross-promotion panel and the advert notice.
for n in sorted(promo.GAMES):
    add(f"ad{n}.png", promo.ICON, promo.ICON, promo.ad, n)
family("ad%d.png", 3, 21)
add("more_games.png", promo.ICON, promo.ICON, promo.more_games)
add("adbg.png", 46, 46, promo.adbg)
add("adbannerl.png", promo.BANNER_W, promo.BANNER_H, promo.adbanner, True)
add("adbanner.png", promo.BANNER_W, promo.BANNER_H, promo.adbanner, False)
add("adtime.png", 300, 52, promo.adtime, cn=True)

# The small pictures of a driving frame, so neighbouring sprites share one texture. Left
# out: repeating textures, full-screen pictures and the particles' images (a particle
# system draws a whole texture).
atlas("driving", vehicles.TRUCK_NAMES + vehicles.WHEEL_NAMES + ["rearlight.png", "go.png", "dest.png", "stop.png"]
      + [f"tree{i}.png" for i in range(1, 17)] + [f"sign{i}.png" for i in range(1, 6)]
      + [f"stone{k}.png" for k in range(1, 9)] + [f"drum{k}.png" for k in range(1, 9)]
      + ["wood1.png", "reward.png", "reward2.png"])
atlas("hud", ["board2.png", "game_level.png", "cargo.png", "clock.png", "life_bg.png", "life.png", "progress_board.png",
              "progress_truck.png", "accelerate.png", "brake.png", "clockwise.png", "counterclockwise.png"])

SOUNDS = ["accel.mp3", "beep.mp3", "brake.mp3", "click.mp3", "drop.mp3", "engine.mp3", "expose.mp3",
          "star.mp3", "hit.mp3", "menubgaudio.mp3", "bgaudio.mp3"]
FONTS = ["Moire.ttf", "Moire-cn.otf"]
PARTICLES = ["snow.plist"]


def write_list(root):
    """assets/manifest.txt: the expanded table, read by the asset test."""
    lines = ["# Generated by tools/assetgen: every asset the game loads. Do not edit."]
    for e in sorted(IMAGES, key=lambda e: e.name):
        lines.append(f"image {e.name} {e.w} {e.h}" + (" cn" if e.cn else ""))
    for f in FAMILIES:
        lines.append(f"family {f.pattern} {f.first} {f.last}")
    lines += [f"atlas {a.name}" for a in ATLASES]
    lines += [f"sound {n}" for n in SOUNDS]
    lines += [f"font {n}" for n in FONTS]
    lines += [f"particle {n}" for n in PARTICLES]
    with open(f"{root}/manifest.txt", "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
