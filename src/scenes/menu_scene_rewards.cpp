// The daily reward window: seven day tiles from content/rewards.json, the claim and close buttons,
// the countdown, the reward message and the (normally hidden) debug tools.
#include "menu/DailyRewardUI.hpp"
#include "menu/DailyRewards.hpp"
#include "menu/DailyRewardsInterface.hpp"
#include "menu/grid_layout.hpp"
#include "menu/start_game.hpp"
#include "scenes/menu_scene_builders.hpp"

namespace br::menu_scene {

namespace {

// Shared by the tile template and the grid's cells, so that a tile fills its cell exactly; change
// the size here and not in one of the two.
constexpr float kTileW = 205, kTileH = 280;

// The template each day tile is copied from.
GameObject& tile_template(Build& b) {
    GameObject& tile = b.e.create_template("DayTile");
    // The template is not made by a ui helper, so its rectangle and background image are added by
    // hand.
    RectXform& r = tile.add<RectXform>();
    r.width = kTileW;
    r.height = kTileH;
    DailyRewardUI& ui_tile = tile.add<DailyRewardUI>();
    Image& back = tile.add<Image>();
    back.sprite = "panel";
    // The tile starts in the unclaimed colour defined by the DailyRewardUI component itself, which
    // keeps the two in step. The component then gets refs to the parts it has to change:
    // background, day, picture and reward text.
    back.color = ui_tile.colorUnclaimed;
    ui_tile.showRewardName = b.content.showRewardName;
    ui_tile.imageRewardBackground = Ref<Image>(&back);
    ui_tile.textDay =
        Ref<Text>(&ui::text(b.e, tile, "textDay", {0, -105, 190, 50}, "Day", 40, kCream));
    ui_tile.imageReward =
        Ref<Image>(&ui::image(b.e, tile, "imageReward", {0, -5, 120, 120}, "coin"));
    ui_tile.textReward =
        Ref<Text>(&ui::text(b.e, tile, "textReward", {0, 95, 195, 80}, "", 34, ui::kGold));
    return tile;
}

// The caller passes the canvas as `window`, so the dim part covers the whole screen and not only
// the reward window. The message starts hidden, and w gets its parts and the panel as refs.
void reward_message(Build& b, GameObject& window, DailyRewardsInterface& w) {
    GameObject& message =
        ui::panel(b.e, window, "panelReward", {0, 0, kRefWidth, kRefHeight}, "", {0, 0, 0, 0.55f});
    message.set_shown(false);
    GameObject& box = ui::panel(b.e, message, "Box", {0, 0, 820, 720}, "panel", ui::kSolid);
    title(b.e, box, "Heading", {0, -270, 760, 100}, "CONGRATULATIONS!", 66);
    w.imageReward = Ref<Image>(&ui::image(b.e, box, "imageReward", {0, -90, 220, 220}, "coin"));
    w.textReward = Ref<Text>(&ui::text(b.e, box, "textReward", {0, 90, 760, 80}, "", 58, kCream));
    w.buttonCloseReward =
        Ref<Button>(&ui::button(b.e, box, "buttonCloseReward", {0, 240, 360, 130}, "OK", "green"));
    w.panelReward = message.ref();
}

void debug_tools(Build& b, GameObject& window, DailyRewardsInterface& w) {
    // Placed from the canvas centre as well: y 860 with a height of 120 starts at 800, just below
    // the window, which ends at 40 + 740 = 780. The group is not hidden here; w receives it along
    // with isDebug.
    GameObject& tools = ui::group(b.e, window, "panelDebug", {0, 860, 1040, 120});
    auto tool = [&](const char* name, float x, const char* label) {
        return Ref<Button>(&ui::button(b.e, tools, name, {x, 0, 240, 100}, label, "blue"));
    };
    w.buttonAdvanceDay = tool("buttonAdvanceDay", -390, "+1 DAY");
    w.buttonAdvanceHour = tool("buttonAdvanceHour", -130, "+1 HOUR");
    w.buttonReset = tool("buttonReset", 130, "RESET");
    w.buttonReloadScene = tool("buttonReloadScene", 390, "RELOAD");
    w.panelDebug = tools.ref();
}

void window_body(Build& b, GameObject& canvas, DailyRewardsInterface& w) {
    ui::panel(b.e, canvas, "Dim", {0, 0, kRefWidth, kRefHeight}, "", {0, 0, 0, 0.6f});
    GameObject& window = ui::panel(b.e, canvas, "Window", {0, 40, 980, 1480}, "panel", ui::kSolid);
    title(b.e, window, "Heading", {0, -640, 900, 110}, "DAILY REWARDS", 88);
    ui::text(b.e, window, "Hint", {0, -550, 900, 56}, "Come back every day for a bigger prize!", 40,
             kCream);
    w.buttonCloseWindow = Ref<Button>(
        &ui::button(b.e, window, "buttonCloseWindow", {410, -660, 124, 124}, "", "close"));

    // The outer object is the scroll view and the inner one the content it moves. Tiles belong in
    // the inner group, where the grid lays them out.
    GameObject& scroll = ui::group(b.e, window, "scrollRect", {0, -170, 920, 640});
    GameObject& group = ui::group(b.e, scroll, "dailyRewardsGroup", {0, 0, 920, 640});
    grid_layout& grid = group.add<grid_layout>();
    // Four columns take 4 * 205 + 3 * 18 = 874 of the 920 available, and seven days make two rows
    // of 2 * 280 + 28 = 588 in 640. A third row would be taller than the view.
    grid.columns = 4;
    grid.cell_width = kTileW;
    grid.cell_height = kTileH;
    grid.spacing_x = 18;
    grid.spacing_y = 28;
    ScrollView& view = scroll.add<ScrollView>();
    view.content = group.ref();
    w.scrollRect = Ref<ScrollView>(&view);
    w.dailyRewardsGroup = group.ref();

    ui::text(b.e, window, "DueLabel", {0, 250, 900, 50}, "NEXT REWARD IN", 38, kCream);
    w.textTimeDue =
        Ref<Text>(&ui::text(b.e, window, "textTimeDue", {0, 320, 900, 90}, "", 76, ui::kGold));
    // Claim and close lie on the same spot, so only one of them should be shown at a time; w holds
    // both.
    w.buttonClaim =
        Ref<Button>(&ui::button(b.e, window, "buttonClaim", {0, 520, 580, 170}, "CLAIM", "green"));
    w.buttonClose =
        Ref<Button>(&ui::button(b.e, window, "buttonClose", {0, 520, 580, 170}, "CLOSE", "red"));
    reward_message(b, canvas, w);
    debug_tools(b, canvas, w);
}

}  // namespace

void build_reward_window(Build& b) {
    GameObject& holder = b.e.create("DailyRewards");
    // The window first, so its tiles exist before the clock's first check colours them.
    DailyRewardsInterface& w = holder.add<DailyRewardsInterface>();
    DailyRewards& clock = holder.add<DailyRewards>();
    clock.rewards = b.content.rewards;
    clock.keepOpen = b.content.keepOpen;
    w.isDebug = b.content.isDebug;

    GameObject& canvas = ui::canvas(b.e, "rewardpanel", 10);
    canvas.set_parent(&holder);
    w.canvas = Ref<Canvas>(canvas.get<Canvas>());
    w.dailyRewardPrefab = tile_template(b).ref();
    window_body(b, canvas, w);
    // Shares the top bar's coin text when there is one; the test keeps an empty list from being
    // indexed.
    w.TotalCoins = b.game.totalCoins.empty() ? Ref<Text>() : b.game.totalCoins[0];
    w.MytextTimeDue = b.next_reward_text;
    // The controller gets the canvas, a child of the holder. Hiding the panel therefore leaves the
    // holder, which carries the reward clock, as it was.
    b.game.rewardpanel = canvas.ref();
}

}  // namespace br::menu_scene
