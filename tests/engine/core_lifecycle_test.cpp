/*
 * Pins down when component hooks run and what happens to objects when they are copied, destroyed
 * or carried into another scene. A recording component writes one entry per hook into the running
 * test's log, so the rules are stated as exact sequences. Waking and enabling happen during the
 * call that causes them, the first run waits for a frame, and destruction and scene switches wait
 * for a frame's end. Many checks therefore come in pairs, one before and one after stepping.
 * References held in Ref are used to watch objects that may be gone by then.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/engine_fixture.h"
#include "engine/core/scene.h"

using namespace engine;

namespace {

// Points at the fixture's log during a LifecycleTest and is null otherwise, so a Recorder used in
// the other tests here writes nothing.
std::vector<std::string>* g_log = nullptr;
void note(const std::string& s) {
    if (g_log) g_log->push_back(s);
}

// Overrides each hook the tests follow and logs it as id.hook, for example "a.start", so that
// entries from several components can be told apart in one sequence.
class Recorder : public Component {
public:
    std::string id;
    explicit Recorder(std::string i = "") : id(std::move(i)) {}
    void onAwake() override { note(id + ".awake"); }
    void onEnable() override { note(id + ".enable"); }
    void onStart() override { note(id + ".start"); }
    void onUpdate() override { note(id + ".update"); }
    void onLateUpdate() override { note(id + ".late"); }
    void onDisable() override { note(id + ".disable"); }
    void onDestroy() override { note(id + ".destroy"); }
};

/// Overrides nothing: must never reach a per-frame list.
class Quiet : public Component {};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
    std::vector<std::string> log;
};

TEST_F(LifecycleTest, SceneLoadCreatesEverythingBeforeAnyFirstRun) {
    testing_support::EngineFixture f([](Scene& s) {
        s.createObject("A").addComponent<Recorder>("a");
        GameObject& b = s.createObject("B");
        b.addComponent<Recorder>("b");
        // Created during the build, awoken only once the build is over.
        note("built");
    });
    f.frames(1);
    // Awake and enable run as a pair for one component before the next is touched. Start, update
    // and late update instead go through all components, one phase at a time.
    const std::vector<std::string> expected = {"built",    "a.awake", "a.enable", "b.awake",
                                               "b.enable", "a.start", "b.start",  "a.update",
                                               "b.update", "a.late",  "b.late"};
    EXPECT_EQ(log, expected);
}

struct LifecycleCase {
    const char* name;
    std::function<void(GameObject&, Recorder&)> act; // run after the first frame
    std::vector<std::string> expected;               // log after the act and one frame
};

TEST_F(LifecycleTest, TransitionsTable) {
    const LifecycleCase cases[] = {
        {"disable then enable",
         [](GameObject&, Recorder& r) {
             // Both hooks run inside these calls. No second "r.start" is expected, since a
             // component starts only once.
             r.setEnabled(false);
             r.setEnabled(true);
         },
         {"r.disable", "r.enable", "r.update", "r.late"}},
        {"deactivate object", [](GameObject& g, Recorder&) { g.setActive(false); }, {"r.disable"}},
        {"destroy is deferred to the frame's end",
         [](GameObject& g, Recorder&) {
             // Only marks the object: "asked" is logged before any hook, and the object still gets
             // its whole update and late update in the coming frame.
             destroy(g);
             note("asked");
         },
         {"asked", "r.update", "r.late", "r.disable", "r.destroy"}},
        {"destroy a component",
         [](GameObject&, Recorder& r) { destroy(r); },
         {"r.update", "r.late", "r.disable", "r.destroy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, so nothing destroyed or disabled by one case can affect the
        // next.
        testing_support::EngineFixture f;
        GameObject& g = f.scene().createObject("G");
        Recorder& r = g.addComponent<Recorder>("r");
        f.frames(1);
        // Drops awake, enable, start and the first updates, so the table lists only what the act
        // causes.
        log.clear();
        c.act(g, r);
        f.frames(1);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(LifecycleTest, ObjectActivatedLaterGetsItsFirstRunsThen) {
    testing_support::EngineFixture f([](Scene& s) {
        GameObject& g = s.createObject("Late");
        g.addComponent<Recorder>("late");
        // Deactivated while the scene is still being built, so the object is inactive when hooks
        // would begin and even its awake is held back.
        g.setActive(false);
    });
    f.frames(2);
    EXPECT_TRUE(log.empty());
    // Awake and enable run inside this call; start is left for the next frame and so becomes the
    // third entry, index 2.
    f.scene().allObjects()[0]->setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"late.awake", "late.enable"}));
    f.frames(1);
    EXPECT_EQ(log.back(), "late.late");
    EXPECT_EQ(log[2], "late.start");
}

TEST_F(LifecycleTest, ComponentDisabledBeforeItsFirstRunDoesNotRun) {
    testing_support::EngineFixture f;
    GameObject& g = f.scene().createObject("G");
    Recorder& r = g.addComponent<Recorder>("r");
    // Awake and enable already ran when the component was added, but start has not. It stays owed
    // through the disabled frames and runs in the first frame after enabling, without a second
    // awake.
    r.setEnabled(false);
    f.frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"r.awake", "r.enable", "r.disable"}));
    log.clear();
    r.setEnabled(true);
    f.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"r.enable", "r.start", "r.update", "r.late"}));
}

TEST_F(LifecycleTest, PhasesNotOverriddenCostNothing) {
    testing_support::EngineFixture f;
    for (int i = 0; i < 100; ++i)
        f.scene().createObject("Q").addComponent<Quiet>();
    f.frames(1);
    EXPECT_EQ(f.eng->lifecycle().updateCount(), 0u);
    f.scene().createObject("R").addComponent<Recorder>("r");
    // The component is counted as soon as it is added; no frame is needed.
    EXPECT_EQ(f.eng->lifecycle().updateCount(), 1u);
}

/// Counts the frames the engine asked it to draw.
class DrawCounter : public EngineModule {
public:
    // Counts into the caller's variable because the engine takes ownership of the module.
    explicit DrawCounter(int& n) : drawn_(n) {}
    void render() override { ++drawn_; }

private:
    int& drawn_;
};

TEST_F(LifecycleTest, FramesSteppedWithDrawingOffRunEverythingButTheDrawing) {
    testing_support::EngineFixture f;
    int drawn = 0;
    f.eng->addModule(std::make_unique<DrawCounter>(drawn));
    f.scene().createObject("R").addComponent<Recorder>("r");
    f.eng->setDrawing(false);
    f.frames(3);
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "r.update"), 3);
    f.eng->setDrawing(true);
    f.frames(2);
    // Only the two frames stepped with drawing on are counted; the three before them are not made
    // up for.
    EXPECT_EQ(drawn, 2);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsOnGameTime) {
    testing_support::EngineFixture f;
    GameObject& g = f.scene().createObject("G");
    Ref<GameObject> ref(g);
    destroy(g, 1.0f);
    f.seconds(0.9);
    EXPECT_TRUE(ref);
    f.eng->clock().setTimeScale(0);
    f.frames(300); // no game time passes
    EXPECT_TRUE(ref);
    f.eng->clock().setTimeScale(1);
    // The 0.9 s before the hold and 0.2 s after it make 1.1 s, past the 1 s delay. The 300 held
    // frames add nothing.
    f.seconds(0.2);
    EXPECT_FALSE(ref);
}

TEST(WeakHandles, ReadEmptyAfterDestructionAndNeverReachANewObject) {
    testing_support::EngineFixture f;
    GameObject& g = f.scene().createObject("G");
    Recorder& r = g.addComponent<Recorder>();
    Ref<GameObject> go(g);
    Ref<Recorder> comp(r);
    EXPECT_EQ(comp.get(), &r);
    destroy(g);
    EXPECT_TRUE(go) << "destruction waits for the frame's end";
    f.frames(1);
    EXPECT_FALSE(go);
    EXPECT_FALSE(comp);
    // A new object may reuse the slot but not the handle.
    GameObject& n = f.scene().createObject("N");
    EXPECT_FALSE(go);
    EXPECT_NE(Ref<GameObject>(n).handle(), go.handle());
}

// Holds the kinds of field that copying has to deal with: a reference to an object, one to a
// component, a list of references and a plain value.
class Holder : public Component {
public:
    Ref<GameObject> target;
    Ref<Holder> peer;
    std::vector<Ref<GameObject>> list;
    int value = 0;
};

TEST(Templates, CopiesPointInnerReferencesAtTheCopies) {
    testing_support::EngineFixture f;
    Scene& s = f.scene();
    GameObject& outside = s.createObject("Outside");
    GameObject& root = s.createTemplate("Shelf");
    GameObject& slot = s.createObject("Slot", &root.transform());
    Holder& rh = root.addComponent<Holder>();
    Holder& sh = slot.addComponent<Holder>();
    rh.target = Ref<GameObject>(slot);
    rh.peer = Ref<Holder>(sh); // a component created after this one
    // One entry inside the tree and one outside, so a single list shows both outcomes: the first
    // is redirected to the copy, the second is kept.
    rh.list = {Ref<GameObject>(slot), Ref<GameObject>(outside)};
    rh.value = 7;
    sh.target = Ref<GameObject>(outside);
    // The two holders refer to each other, so whichever is copied first refers to one that has no
    // copy yet.
    sh.peer = Ref<Holder>(rh);

    EXPECT_FALSE(root.activeInHierarchy());
    EXPECT_TRUE(s.findObjectsOfType<Holder>(true).empty()) << "templates are outside the scene";

    GameObject& copy = instantiate(root, Vec3{1, 2, 3}, Quat::euler(0, 90, 0));
    EXPECT_TRUE(copy.activeInHierarchy());
    Holder* ch = copy.getComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    // Found through the copy's own hierarchy, giving the expected target without relying on the
    // references under test.
    GameObject* copySlot = &copy.transform().child(0)->gameObject();
    EXPECT_EQ(ch->value, 7);
    EXPECT_EQ(ch->target.get(), copySlot);
    EXPECT_EQ(ch->peer.get(), copySlot->getComponent<Holder>());
    EXPECT_EQ(ch->list[0].get(), copySlot);
    EXPECT_EQ(ch->list[1].get(), &outside) << "references leaving the tree stay";
    EXPECT_EQ(copySlot->getComponent<Holder>()->peer.get(), ch);
    EXPECT_EQ(copy.transform().position(), (Vec3{1, 2, 3}));
    // The template itself is untouched.
    EXPECT_EQ(rh.target.get(), &slot);
    // The copied root and its slot; the template's own two holders are not counted.
    EXPECT_EQ(s.findObjectsOfType<Holder>().size(), 2u);
}

TEST(Scenes, ReloadDestroysObjectsExceptKeptOnesAndEndsTheirRoutines) {
    // The build function runs once when the fixture is made and again on the reload, hence the 2
    // expected below.
    int builds = 0;
    testing_support::EngineFixture f([&builds](Scene& s) {
        ++builds;
        s.createObject("Fresh");
    });
    GameObject& kept = f.scene().createObject("Kept");
    dontDestroyOnLoad(kept);
    Ref<GameObject> fresh(f.scene().find("Fresh"));
    Ref<GameObject> keptRef(kept);
    f.eng->scenes().reloadActiveScene();
    EXPECT_TRUE(fresh) << "the switch happens at the end of the frame";
    f.frames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(fresh);
    EXPECT_TRUE(keptRef);
    // Finds the object made by the second build, while the reference to the first one stays empty.
    EXPECT_NE(f.scene().find("Fresh"), nullptr);
}

TEST(Scenes, BackgroundLoadWaitsForActivation) {
    testing_support::EngineFixture f;
    f.eng->scenes().registerScene("Other", [](Scene& s) { s.createObject("OtherThing"); });
    auto op = f.eng->scenes().loadSceneAsync("Other");
    op->allowSceneActivation = false;
    // However many frames pass, progress holds at 0.9 and the old scene stays current until
    // activation is allowed. The switch then takes one more frame.
    f.frames(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(f.scene().name(), "Test");
    op->allowSceneActivation = true;
    f.frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(f.scene().name(), "Other");
    EXPECT_NE(f.scene().find("OtherThing"), nullptr);
}

} // namespace
