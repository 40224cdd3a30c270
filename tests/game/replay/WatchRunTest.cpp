/*
 * Runs whole levels through the game's own screens and compares what is left behind: progress, run
 * records, the result overlay and the figures of the run. A replay loaded in set-up serves either
 * as the run to watch or as the stored best that a live run races. Tests put records and progress
 * in place first, then show a scene, step frames until the level is over, and read the layer's
 * simulation. Records are shared by the whole process, so they are reset around each test, and a
 * ghost appears just where a test has arranged a best run.
 */
#include "../flow/ScreenStage.h"

#include "driving/Autoplay.h"
#include "driving/GhostRun.h"
#include "menus/levelLayer.h"
#include "overlays/RunResultBoard.h"
#include "replay/ReplayFile.h"
#include "replay/RunRecords.h"

#include "engine/scene/Label.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

class WatchRun : public ScreenStage {
protected:
    void SetUp() override
    {
        ScreenStage::SetUp();
        // A best run left by an earlier test would put a ghost into the next one and change the
        // texts on its result board.
        replay::RunRecords::resetShared();
        // The fatal check stops a test here when the replay can't be loaded, so no body runs on an
        // empty proof_.
        ASSERT_TRUE(replay::loadReplayFile(CRAGTREK_ASSET_DIR "/proofs/02.replay", proof_).ok());
    }
    void TearDown() override
    {
        ScreenStage::TearDown();
        replay::RunRecords::resetShared();
        // The ghost switch outlives the fixture too, so it is put back on for whatever runs next.
        GhostRun::setEnabled(true);
    }

    // Shows the run as a scene of its own and returns the layer found by tag. The cast is
    // unchecked and the layer belongs to the scene, so take a new pointer after showing another
    // scene.
    mainSceneLayer* watch(const replay::Replay& run)
    {
        engine::Scene* scene = mainSceneLayer::watchScene(run);
        show(scene);
        return static_cast<mainSceneLayer*>(scene->getChildByTag(mainSceneLayer::kLevelLayerTag));
    }

    // Frames until the run is over, at most limit.
    static int framesToTheEnd(const mainSceneLayer* layer, int limit)
    {
        int n = 0;
        // The end is tested before each frame, so a run already over costs 0 frames. A return
        // equal to limit may mean that the run never ended, so callers also check the outcome or
        // the steps.
        while (!layer->levelOver() && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }

    mainSceneLayer* drive(int level)
    {
        // scene2() takes no level, so the choice has to be in place before the scene is made.
        game().currentLevel = level;
        engine::Scene* scene = mainSceneLayer::scene2();
        show(scene);
        return static_cast<mainSceneLayer*>(scene->getChildByTag(mainSceneLayer::kLevelLayerTag));
    }

    // A passed run of level 2, which is why the tests below ask the records and the progress about
    // that level.
    replay::Replay proof_;
};

// Collects label texts depth first: a label comes before its own children, and siblings keep their
// child order. Tests compare the whole list, so a changed child order on a board fails them even
// if the texts are the same.
std::vector<std::string> labelsOf(engine::Node* root)
{
    std::vector<std::string> texts;
    // The analyser takes a child that is not a label for a null one; addChild refuses null.
    for (engine::Node* child : root->children()) { // NOLINT(clang-analyzer-core.CallAndMessage)
        if (auto* label = dynamic_cast<engine::Label*>(child))
            texts.push_back(label->string());
        for (const std::string& t : labelsOf(child))
            texts.push_back(t);
    }
    return texts;
}

} // namespace

TEST_F(WatchRun, PlaysTheStoredRunAndLeavesProgressAndRecordsAlone)
{
    // Starts level 2 as merely unlocked: a pass that was wrongly saved would replace this value
    // and open level 3.
    state().setScore(2, GameState::kUnlocked);
    const std::int32_t coins = state().getCoins();
    mainSceneLayer* layer = watch(proof_);
    ASSERT_NE(layer, nullptr);
    // 6000 frames are 100 seconds at 60 a second, more than the 90 second clock, so the limit is
    // reached just when a run fails to end.
    framesToTheEnd(layer, 100 * 60);
    // An overlay or a late save would come after the end of the run, so it gets time to appear
    // before its absence is checked.
    seconds(3.0f);
    const simulation::Simulation& run = layer->simulation();
    EXPECT_EQ(run.outcome(), simulation::Outcome::Passed);
    EXPECT_EQ(run.score(), proof_.score);
    EXPECT_EQ(run.timeLeft(), proof_.timeLeft);
    EXPECT_EQ(run.coins(), proof_.coins);
    EXPECT_EQ(state().getScore(2), GameState::kUnlocked);
    EXPECT_EQ(state().getScore(3), 0);
    EXPECT_EQ(state().getCoins(), coins);
    EXPECT_EQ(replay::RunRecords::shared().last(2), nullptr);
    EXPECT_EQ(find<RunResultBoard>(), nullptr) << "no result overlay after a watched run";
}

TEST_F(WatchRun, SpeedsUpAndHolds)
{
    mainSceneLayer* layer = watch(proof_);
    layer->tape().setSpeed(4.0f);
    const int quick = framesToTheEnd(layer, 100 * 60);
    // Speed 4 takes four steps a frame. The division drops a remainder, so 1002 steps give 250 and
    // need 251 frames; the 2 covers that and one frame more.
    EXPECT_LE(quick, static_cast<int>(proof_.steps() / 4 + 2));
    EXPECT_EQ(layer->simulation().score(), proof_.score);

    // The first run is over, so holding needs a fresh one that is still moving after 30 frames.
    layer = watch(proof_);
    frames(30);
    layer->tape().setSpeed(0.0f);
    const std::int32_t held = layer->simulation().steps();
    frames(60);
    EXPECT_EQ(layer->simulation().steps(), held);
}

TEST_F(WatchRun, ALiveRunIsKeptAndTheResultShowsItsTimeAgainstTheBest)
{
    // Stored before the level is shown, so that the layer finds a best run to race.
    replay::RunRecords::shared().store(proof_);
    mainSceneLayer* layer = drive(2);
    ASSERT_NE(layer->tape().ghost(), nullptr) << "a level with a best run is raced by its ghost";
    // Nothing pressed: the truck stands while the clock runs out.
    framesToTheEnd(layer, 100 * 60);
    // Taken at the moment the run ends, to be compared with what the records hold three seconds
    // later.
    const std::int32_t ended = layer->simulation().steps();
    seconds(3.0f);
    const replay::Replay* last = replay::RunRecords::shared().last(2);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->outcome, replay::Outcome::Timeout);
    EXPECT_EQ(last->steps(), static_cast<std::uint32_t>(ended));
    // A run that timed out becomes the last run but must not displace the best one, which was a
    // pass.
    EXPECT_EQ(replay::RunRecords::shared().best(2)->steps(), proof_.steps());
    RunResultBoard* board = find<RunResultBoard>();
    ASSERT_NE(board, nullptr);
    char time[16];
    replay::formatRunTime(proof_.steps(), time, sizeof time);
    char ranOut[16];
    replay::formatRunTime(static_cast<std::uint32_t>(ended), ranOut, sizeof ranOut);
    // Caption and figure in pairs, the run's own first: a failed run shows its figures too.
    const std::vector<std::string> texts = labelsOf(board);
    const std::vector<std::string> expected = {
        "Time",          std::string(ranOut) + " s", "Best", std::string(time) + " s", "Coins", "0", "Score", "0",
        "Watch best run"};
    EXPECT_EQ(texts, expected);
}

TEST_F(WatchRun, AFasterPassIsTheNewBest)
{
    replay::Replay slow = proof_;
    // The added entry makes the stored run longer than the proof, which gives the driver's pass a
    // slower best to beat.
    slow.runs.push_back({600, 0});
    replay::RunRecords::shared().store(slow);
    mainSceneLayer* layer = drive(2);
    ASSERT_NE(Autoplay::attach(layer), nullptr);
    framesToTheEnd(layer, 100 * 60);
    ASSERT_EQ(layer->simulation().outcome(), simulation::Outcome::Passed);
    const std::int32_t ended = layer->simulation().steps();
    // One frame after the end is enough here: both the record and the board must be there by then.
    frames(1);
    const replay::Replay* best = replay::RunRecords::shared().best(2);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->steps(), static_cast<std::uint32_t>(ended));
    EXPECT_TRUE(replay::RunRecords::shared().lastWasBest(2));
    char time[16];
    replay::formatRunTime(best->steps(), time, sizeof time);
    RunResultBoard* board = find<RunResultBoard>();
    ASSERT_NE(board, nullptr);
    const std::vector<std::string> texts = labelsOf(board);
    char coins[16], score[16];
    std::snprintf(coins, sizeof coins, "%d", layer->simulation().coins());
    std::snprintf(score, sizeof score, "%d", layer->simulation().score());
    // "New best!" stands in place of the "Time" caption, and the separate "Best" pair is gone,
    // since both would show the same figure.
    const std::vector<std::string> expected = {"New best!", std::string(time) + " s", "Coins", coins, "Score",
                                               score,       "Watch best run"};
    EXPECT_EQ(texts, expected);
}

// Drives the level twice from one seed. The first drive finds no record and so has no ghost; its
// own pass is then the best run whose ghost joins the second.
TEST_F(WatchRun, TheGhostLeavesTheLiveRunAlone)
{
    struct Figures {
        simulation::Outcome outcome;
        std::int32_t steps, score, timeLeft, coins, damage;
        bool operator==(const Figures&) const = default;
    };
    // The lambda returns a value, so it can use EXPECT but not ASSERT, which needs a void
    // function.
    auto driveOnce = [this](bool expectGhost) {
        std::srand(77);
        mainSceneLayer* layer = drive(2);
        EXPECT_EQ(layer->tape().ghost() != nullptr, expectGhost);
        Autoplay::attach(layer);
        framesToTheEnd(layer, 100 * 60);
        const simulation::Simulation& run = layer->simulation();
        Figures f{run.outcome(), run.steps(), run.score(), run.timeLeft(), run.coins(), run.damage()};
        // Lets the finished run reach the records before the next drive looks for a ghost; the
        // figures are already copied by then.
        seconds(3.0f);
        return f;
    };
    const Figures alone = driveOnce(false);
    // Without a pass there would be no best run, and the second drive would have no ghost to test.
    ASSERT_EQ(alone.outcome, simulation::Outcome::Passed);
    EXPECT_TRUE(driveOnce(true) == alone);
}

TEST_F(WatchRun, LevelSelectionShowsAFinishedLevelsBestTimeAndPlaysItBack)
{
    state().setScore(2, 612);
    state().setScore(3, GameState::kUnlocked);
    replay::RunRecords::shared().store(proof_);
    show(levelLayer::scene());
    char text[24];
    char time[16];
    replay::formatRunTime(proof_.steps(), time, sizeof time);
    std::snprintf(text, sizeof text, "%s s", time);
    engine::Node* screen = engine::Director::shared().runningScene();
    const std::vector<std::string> texts = labelsOf(screen);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), text), 1) << "level 2 only: 3 has no best run";
    engine::Label* label = nullptr;
    // A std::function rather than a plain lambda, because the search calls itself for each child.
    // A later match would overwrite an earlier one, but the count above expects exactly one.
    std::function<void(engine::Node*)> look = [&](engine::Node* n) {
        for (engine::Node* c : n->children()) {
            if (auto* l = dynamic_cast<engine::Label*>(c); l && l->string() == text)
                label = l;
            look(c);
        }
    };
    look(screen);
    ASSERT_NE(label, nullptr);
    press(label);
    settle();
    auto* layer = find<mainSceneLayer>();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->tape().watching());
    // The watched level must be dressed from the replay's own random state; another seed would
    // give another run.
    EXPECT_EQ(layer->simulation().setup().dressingSeed, proof_.randomState);
}
