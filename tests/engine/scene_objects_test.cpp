/*
 * Pins down when objects and components come alive, are found and go away. A test describes a
 * scene in a callback given to open, then steps the engine and looks at finders, counters or
 * recorded calls. Destroying an object and changing the screen both finish with the frame, so what
 * is seen before a step differs from what is seen after it. Component types local to a test report
 * through static variables, a pointer or their own fields.
 */
#include <gtest/gtest.h>

#include "engine/long_lived.hpp"
#include "engine_fixture.hpp"

namespace gloam::engine {
namespace {

using test::EngineTest;

struct Counter : CloneableComponent<Counter> {
    // Points at a counter owned by the test, which must outlive the component; while null, the end
    // hook counts nothing.
    int* destroyed = nullptr;
    void onDestroy() override {
        if (destroyed) ++*destroyed;
    }
};

TEST_F(EngineTest, DestroyedObjectIsFoundByItsNewNameUntilTheFrameEnds) {
    open("S", [](Scene& s) { s.create("Content").addChild("DicePrefab"); });
    int destroyed = 0;
    struct Remover : CloneableComponent<Remover> {
        bool done = false;
        void update() override {
            // After the first run there is no "DicePrefab" left to find, so the work must not be
            // repeated.
            if (done) return;
            done = true;
            auto* panel = GameObject::find("DicePrefab");
            // Renaming comes before destroying because the object stays findable for the rest of
            // the frame; under its new name it no longer answers to the old one.
            panel->setName("DestroyedDicePrefab");
            destroy(*panel);
            seenOld = GameObject::find("DicePrefab") != nullptr;
            seenNew = GameObject::find("DestroyedDicePrefab") != nullptr;
        }
        // Both start as the opposite of what is expected, so the test fails if update never runs.
        bool seenOld = true, seenNew = false;
    };
    engine.find("DicePrefab")->addComponent<Counter>().destroyed = &destroyed;
    auto& remover = engine.scene().create("Remover").addComponent<Remover>();
    engine.step();
    EXPECT_FALSE(remover.seenOld);
    EXPECT_TRUE(remover.seenNew);
    // With the frame over, the new name is gone too, the end hook has run exactly once and the
    // parent has let go of its child.
    EXPECT_EQ(engine.find("DestroyedDicePrefab"), nullptr);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(engine.find("Content")->childCount(), 0u);
}

TEST_F(EngineTest, TemplateCopiesKeepPlacementAndAreAttachedLast) {
    // The template is a plain local that stands in no scene; the copies made from it join the
    // scene under content.
    GameObject tmpl("Link");
    tmpl.setTag("Episode_Link");
    tmpl.rect().place({0.5f, 1}, {300, 80}, {10, -40});
    auto& label = tmpl.addChild("Label");
    label.addComponent<Text>("link");
    auto& button = tmpl.addComponent<Button>();
    button.targetGraphic = &tmpl.addComponent<Image>();
    int clicks = 0;
    button.onClick.addListener([&] { ++clicks; });

    // Content already holds a child, so finding the copies at 1 and 2 shows that they are added
    // behind it, in the order they were made.
    open("S", [](Scene& s) { s.create("Content").addChild("Text"); });
    GameObject& content = *engine.find("Content");
    auto& a = engine.instantiate(tmpl, content);
    auto& b = engine.instantiate(tmpl, content);
    a.setName("A");
    b.setName("B");
    ASSERT_EQ(content.childCount(), 3u);
    EXPECT_EQ(content.child(1), &a);
    EXPECT_EQ(content.child(2), &b);
    EXPECT_EQ(b.rect().anchoredPosition(), (Vec2{10, -40}));
    EXPECT_EQ(b.rect().sizeDelta(), (Vec2{300, 80}));
    EXPECT_EQ(b.tag(), "Episode_Link");
    EXPECT_EQ(b.findChild("Label")->getComponent<Text>()->text, "link");
    // The copied button points at its own picture, and starts without the template's handlers.
    EXPECT_EQ(b.getComponent<Button>()->targetGraphic, b.getComponent<Image>());
    b.getComponent<Button>()->click();
    EXPECT_EQ(clicks, 0);
    tmpl.getComponent<Button>()->click();
    EXPECT_EQ(clicks, 1) << "the template keeps its own";
    // The template carries the same tag but is in no scene, so only the two copies count.
    EXPECT_EQ(engine.findAllWithTag("Episode_Link").size(), 2u);
}

TEST_F(EngineTest, SiblingMoves) {
    open("S", [](Scene& s) {
        auto& p = s.create("P");
        for (const char* n : {"a", "b", "c", "d"})
            p.addChild(n);
    });
    GameObject& p = *engine.find("P");
    // Joins the children's names in order, so one string comparison covers the whole arrangement.
    auto order = [&] {
        std::string s;
        for (auto* c : p.children())
            s += c->name();
        return s;
    };
    struct Case {
        const char* object;
        int index;  // -1: to the end
        const char* expected;
    };
    // Each case goes on from the result of the one before: abcd, bcda, dbca, dcba, dcab. The index
    // is the place the object has after the move, and 99, past the end, means last.
    const Case cases[] = {{"a", -1, "bcda"}, {"d", 0, "dbca"}, {"c", 1, "dcba"}, {"b", 99, "dcab"}};
    for (const auto& c : cases) {
        GameObject* o = p.findChild(c.object);
        if (c.index < 0)
            o->setAsLastSibling();
        else
            o->setSiblingIndex(c.index);
        EXPECT_EQ(order(), c.expected) << c.object << " to " << c.index;
    }
    // Three places earlier, as a copied container moves behind the last three.
    GameObject* e = &p.addChild("e");
    // "e" is added at index 4, so this asks for 1: "dcabe" becomes "decab".
    e->setSiblingIndex(e->siblingIndex() - 3);
    EXPECT_EQ(order(), "decab");
}

class Holder : public LongLivedHolder<Holder> {
  public:
    // Static, so it counts over all holders, the surviving one and any copy; the test sets it to
    // zero first.
    static inline int awakened = 0;
    void awakeHolder() override { ++awakened; }
};

TEST_F(EngineTest, LongLivedHolderSurvivesScreenChangesAndCopiesRemoveThemselves) {
    Holder::awakened = 0;
    // Both screens use this layout, so the second brings a Holder of its own while the first still
    // lives.
    auto layout = [](Scene& s) {
        s.create("Screen");
        s.create("Holder").addComponent<Holder>();
    };
    engine.screens().add("Second", layout);
    open("First", layout);
    Holder* first = Holder::Instance();
    ASSERT_NE(first, nullptr);
    // The holder was created in the screen's scene but is found in the long-lived one, which is
    // why leaving the screen does not end it.
    EXPECT_EQ(first->gameObject().scene(), &engine.longLived());

    ASSERT_TRUE(engine.loadScene("Second"));
    engine.step();
    EXPECT_EQ(engine.currentSceneName(), "Second");
    EXPECT_EQ(Holder::Instance(), first);
    // Still one: the copy was removed without its awakeHolder being run.
    EXPECT_EQ(Holder::awakened, 1);
    EXPECT_EQ(engine.findAll("Holder").size(), 1u) << "the copy is gone at once";
    EXPECT_EQ(engine.find("Holder"), &first->gameObject());

    engine.shutdown();
    EXPECT_EQ(Holder::Instance(), nullptr);
}

TEST_F(EngineTest, ScreenEndHooksRunWhenTheScreenIsLeft) {
    // A local struct cannot use the test's ordinary variables, hence a static. It keeps its value
    // if the test is repeated in one process, so it is set again below.
    static int ended = 0;
    ended = 0;
    struct Ender : CloneableComponent<Ender> {
        void onDestroy() override { ++ended; }
    };
    engine.screens().add("B", [](Scene& s) { s.create("B"); });
    open("A", [](Scene& s) {
        s.create("X").addComponent<Ender>();
        auto& hidden = s.create("Hidden");
        // Made inactive before the component is added, so that the component never has a moment in
        // which it could awake.
        hidden.setActive(false);
        hidden.addComponent<Ender>();  // never awoken: no end hook
    });
    engine.loadScene("B");
    EXPECT_EQ(engine.currentSceneName(), "A") << "the change waits for the end of the frame";
    engine.step();
    EXPECT_EQ(engine.currentSceneName(), "B");
    // Two Enders were made, but only the one that had awoken gets its end hook.
    EXPECT_EQ(ended, 1);
}

TEST_F(EngineTest, UnknownScreenIsLoggedAndTheCurrentOneStays) {
    open("A", [](Scene& s) { s.create("X"); });
    EXPECT_FALSE(engine.loadScene("Nowhere"));
    engine.step();
    EXPECT_EQ(engine.currentSceneName(), "A");
    EXPECT_TRUE(log.contains("Nowhere"));
}

TEST_F(EngineTest, BackgroundLoadWaitsForActivation) {
    static int awoken = 0;
    awoken = 0;
    struct Wake : CloneableComponent<Wake> {
        void awake() override { ++awoken; }
    };
    engine.screens().add("Menu", [](Scene& s) { s.create("Menu").addComponent<Wake>(); });
    open("Splash", [](Scene& s) { s.create("Logo"); });
    // The operation is kept because it is the only handle here for letting the loaded screen in.
    auto op = engine.loadSceneInBackground("Menu");
    frames(3);
    // Loaded and done are separate states: the screen is ready after these frames, yet it stays
    // out of the finders until it is allowed in.
    EXPECT_TRUE(op->isLoaded());
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine.currentSceneName(), "Splash");
    EXPECT_EQ(awoken, 0) << "the held screen does not come alive";
    EXPECT_EQ(engine.find("Menu"), nullptr);
    // Setting the flag is the permission; the next frame makes the screen current and awakes its
    // components.
    op->allowActivation = true;
    engine.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(engine.currentSceneName(), "Menu");
    EXPECT_EQ(awoken, 1);
}

TEST_F(EngineTest, FindersSeeShownObjectsInHierarchyOrder) {
    // Three Items carry the tag, but one sits under an inactive parent. It is active itself and is
    // still left out, so an object counts as shown only if its parents are too.
    open("S", [](Scene& s) {
        auto& a = s.create("A");
        a.addChild("Item").setTag("T");
        auto& hidden = a.addChild("Hidden");
        hidden.setActive(false);
        hidden.addChild("Item").setTag("T");
        s.create("B").addChild("Item").setTag("T");
    });
    EXPECT_EQ(engine.findAllWithTag("T").size(), 2u);
    EXPECT_EQ(engine.findAll("Item").size(), 2u);
    // Index 1 is the Item under B because A was created first and its branch is listed first.
    EXPECT_EQ(engine.find("B/Item"), engine.findAllWithTag("T")[1]);
    EXPECT_EQ(engine.find("A/Hidden/Item"), nullptr);
    EXPECT_NE(engine.find("A")->findChild("Hidden/Item"), nullptr)
        << "child lookup sees hidden ones";
}

TEST_F(EngineTest, ComponentsStartBeforeTheirFirstUpdate) {
    static std::vector<std::string> calls;
    calls.clear();
    struct Probe : CloneableComponent<Probe> {
        explicit Probe(std::string name) : id(std::move(name)) {}
        std::string id;
        void awake() override { calls.push_back(id + ".awake"); }
        void start() override { calls.push_back(id + ".start"); }
        void update() override { calls.push_back(id + ".update"); }
    };
    struct Spawner : CloneableComponent<Spawner> {
        bool done = false;
        void update() override {
            // Without this every frame would add another "late" and the recorded calls would grow.
            if (done) return;
            done = true;
            gameObject().addChild("late").addComponent<Probe>("late");
        }
    };
    open("S", [](Scene& s) {
        s.create("early").addComponent<Probe>("early");
        s.create("spawner").addComponent<Spawner>();
    });
    // A component made at run time awakes at once, starts in the next frame before any update.
    engine.step();  // the spawner makes "late" during its update
    engine.step();
    // By the end of the first step the first four calls are there, with "late.awake" coming from
    // inside the spawner's update. The second step adds the last three: "late.start" precedes even
    // "early.update", so pending starts run as a pass of their own before the updates.
    const std::vector<std::string> expected = {"early.awake", "early.start", "early.update",
                                               "late.awake",  "late.start",  "early.update",
                                               "late.update"};
    EXPECT_EQ(calls, expected);
}

}  // namespace
}  // namespace gloam::engine
