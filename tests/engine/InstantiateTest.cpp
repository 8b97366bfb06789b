/*
 * Checks what Instantiate does with a live object, a component or a registered template name. Each
 * test builds a small hierarchy in a SceneFixture, copies it and inspects the copy. Handles that
 * pointed into the copied hierarchy must end up on the copy's own parts, while handles to anything
 * else keep their target. Linker and Wiring carry handles in different shapes for this, and
 * compile-time checks at the end pin down the size of a handle.
 */
#include <gtest/gtest.h>

#include <map>
#include <type_traits>

#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {
// valueAtAwake starts at -1, which neither test value matches, and Awake overwrites it with
// whatever value holds at that moment. It therefore tells whether Awake ran before or after the
// fields were filled in.
class Linker : public Component {
public:
    Ref<GameObject> inside;          // points into the same hierarchy
    Ref<GameObject> outside;         // points elsewhere
    std::vector<Ref<Transform>> list;
    int value = 0;
    int valueAtAwake = -1;
    void Awake() override { valueAtAwake = value; }
};
class NotCopyable : public Component {
public:
    // A unique_ptr member deletes the implicit copy constructor, which makes this component
    // impossible to copy.
    std::unique_ptr<int> p;
};
}  // namespace

TEST(Instantiate, DeepCopiesRemapsInnerHandlesAndSuffixesTheName) {
    SceneFixture scene;
    GameObject* world = scene.Create("World");
    GameObject* root = scene.Create("Panel");
    GameObject* child = scene.Create("Button", root->transform());
    child->set_tag("Tab");
    child->set_layer(5);
    auto* link = root->AddComponent<Linker>();
    link->inside = child;
    link->outside = world;
    // One inner and one outer target in the same vector, so remapping has to be decided element by
    // element.
    link->list = {child->transform(), world->transform()};
    // Awake already ran inside AddComponent, when value was still 0. A 42 in the copy's
    // valueAtAwake can therefore only come from the copy's own Awake, run after its fields were
    // copied.
    link->value = 42;

    GameObject* copy = Instantiate(root, Vector3(3, 0, 0), Quat::identity);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Panel(Clone)");
    Transform* copyChild = copy->transform()->Find("Button");
    ASSERT_NE(copyChild, nullptr);
    EXPECT_EQ(copyChild->gameObject()->name(), "Button");
    EXPECT_EQ(copyChild->gameObject()->tag(), "Tab");
    EXPECT_EQ(copyChild->gameObject()->layer(), 5);
    auto* copyLink = copy->GetComponent<Linker>();
    ASSERT_NE(copyLink, nullptr);
    EXPECT_EQ(copyLink->inside.get(), copyChild->gameObject());
    EXPECT_EQ(copyLink->outside.get(), world);
    EXPECT_EQ(copyLink->list[0].get(), copyChild);
    EXPECT_EQ(copyLink->list[1].get(), world->transform());
    EXPECT_EQ(copyLink->valueAtAwake, 42);
    EXPECT_FLOAT_EQ(copy->transform()->position().x, 3);
    EXPECT_EQ(link->inside.get(), child);   // the original is untouched
}

TEST(Instantiate, TemplatesAreBuiltOnceAndAwakeSeesTheirFields) {
    SceneFixture scene;
    int builds = 0;
    // The builder captures the local counter by reference, so it must not be called once this test
    // has returned.
    Prefabs::Register("Crate", [&] {
        ++builds;
        GameObject* go = GameObject::Create("Crate");
        go->AddComponent<Linker>()->value = 9;
        GameObject::Create("Lid", go->transform());
        return go;
    });
    GameObject* a = Instantiate("Crate");
    GameObject* b = Instantiate("Crate", Vector3(1, 2, 3), Quat::identity);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(a->GetComponent<Linker>()->valueAtAwake, 9);
    EXPECT_EQ(GameObject::Find("Crate"), nullptr);   // the stored template is never found
    // One Linker for each of the two instances; the template's own Linker would make it three.
    EXPECT_EQ(FindObjectsOfType<Linker>().size(), 2u);
    EXPECT_EQ(Instantiate("NoSuchTemplate"), nullptr);
    Prefabs::Clear();
}

TEST(Instantiate, LeavesOutComponentsThatCannotBeCopied) {
    SceneFixture scene;
    // Has to exist before Instantiate runs, because a capture holds only lines logged during its
    // lifetime.
    LogCapture capture;
    GameObject* go = scene.Create("Odd");
    go->AddComponent<NotCopyable>();
    go->AddComponent<Linker>();
    GameObject* copy = Instantiate(go);
    EXPECT_EQ(copy->GetComponent<NotCopyable>(), nullptr);
    EXPECT_NE(copy->GetComponent<Linker>(), nullptr);
    EXPECT_TRUE(capture.Contains("cannot be copied"));
}

TEST(Instantiate, ComponentFormReturnsTheCopysComponent) {
    SceneFixture scene;
    GameObject* parent = scene.Create("Parent");
    auto* link = scene.Create("Item")->AddComponent<Linker>();
    Linker* copy = Instantiate(link, parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, link);
    EXPECT_EQ(copy->transform()->parent(), parent->transform());
}

namespace {
struct ISwitch {
    virtual ~ISwitch() = default;
    virtual int state() const = 0;
};
// With two polymorphic bases, the ISwitch part normally sits at another address than the Component
// part, so a handle to the interface cannot be treated as a plain Component pointer.
class Lamp : public Component, public ISwitch {
public:
    int on = 0;
    int state() const override { return on; }
};
// Holds handles in every shape game code uses: to a component, to an interface, inside a map
// and inside a struct, copied by the component's own copy constructor.
class Wiring : public Component {
public:
    struct Pair {
        Ref<Lamp> first;
        Ref<GameObject> second;
    };
    Wiring() = default;
    // Written by hand, so a new member must be added to this list too; one left out would be
    // default-initialised in the copy.
    Wiring(const Wiring& o)
        : Component(o), lamp(o.lamp), sw(o.sw), byName(o.byName), pair(o.pair) {}
    Ref<Lamp> lamp;
    Ref<ISwitch> sw;
    std::map<std::string, Ref<Transform>> byName;
    Pair pair;
};
}  // namespace

TEST(Instantiate, RemapsHandlesToComponentsAndInterfacesWhereverTheyAreKept) {
    SceneFixture scene;
    GameObject* outside = scene.Create("Outside");
    GameObject* root = scene.Create("Room");
    GameObject* lampObject = scene.Create("Lamp", root->transform());
    auto* lamp = lampObject->AddComponent<Lamp>();
    auto* wiring = root->AddComponent<Wiring>();
    wiring->lamp = lamp;
    wiring->sw = lamp;
    wiring->byName = {{"lamp", lampObject->transform()}, {"outside", outside->transform()}};
    wiring->pair = {lamp, outside};

    GameObject* copy = Instantiate(root);
    ASSERT_NE(copy, nullptr);
    auto* copyLamp = copy->GetComponentInChildren<Lamp>();
    auto* copyWiring = copy->GetComponent<Wiring>();
    ASSERT_NE(copyLamp, nullptr);
    ASSERT_NE(copyWiring, nullptr);
    ASSERT_NE(copyLamp, lamp);
    // Only the copy's lamp is switched on, so state() tells the two lamps apart through the
    // interface: 1 by the copy's handle, 0 by the original's.
    copyLamp->on = 1;
    EXPECT_EQ(copyWiring->lamp.get(), copyLamp);
    ASSERT_NE(copyWiring->sw.get(), nullptr);
    EXPECT_EQ(copyWiring->sw->state(), 1);
    EXPECT_EQ(copyWiring->byName.at("lamp").get(), copyLamp->transform());
    EXPECT_EQ(copyWiring->byName.at("outside").get(), outside->transform());
    EXPECT_EQ(copyWiring->pair.first.get(), copyLamp);
    EXPECT_EQ(copyWiring->pair.second.get(), outside);
    EXPECT_EQ(wiring->lamp.get(), lamp);
    EXPECT_EQ(wiring->sw->state(), 0);

    // Destroys at once, without a frame step. The copy's two handles to this lamp turn null while
    // the original's handle still reads its own lamp.
    DestroyImmediate(copyLamp->gameObject());
    EXPECT_EQ(copyWiring->lamp.get(), nullptr);
    EXPECT_EQ(copyWiring->sw.get(), nullptr);
    EXPECT_EQ(wiring->lamp.get(), lamp);
}

// A handle is a plain value of two words: the frame loop and the containers of game code copy
// them freely.
static_assert(sizeof(Ref<GameObject>) == 16);
static_assert(sizeof(Ref<ISwitch>) == 16);
// A virtual function would add a hidden table pointer to every handle.
static_assert(!std::is_polymorphic_v<Ref<Transform>>);
