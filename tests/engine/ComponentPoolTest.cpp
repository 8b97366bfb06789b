#include <gtest/gtest.h>

#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

#if defined(__SANITIZE_ADDRESS__)
#define RAFT_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RAFT_TEST_ASAN 1
#endif
#endif

namespace {
class Payload : public Component {
public:
    int value = 7;
};

// Reads through a pointer the compiler may not assume anything about.
int ReadValue(Payload* p) {
    volatile int* field = &p->value;
    return *field;
}
}  // namespace

// The freed block is watched until it is handed out again, and then it is plain memory again.
TEST(ComponentPool, TheBlockOfADestroyedComponentServesTheNextOneOfItsSize) {
    SceneFixture scene;
    GameObject* go = scene.Create("A");
    auto* first = go->AddComponent<Payload>();
    const void* block = first;
    DestroyImmediate(first);
    auto* second = go->AddComponent<Payload>();
    EXPECT_EQ(static_cast<const void*>(second), block);
    EXPECT_EQ(ReadValue(second), 7);
    second->value = 9;
    EXPECT_EQ(go->GetComponent<Payload>()->value, 9);
}

TEST(ComponentPoolDeathTest, ReadingADestroyedComponentIsCaughtInTheSanitizerBuild) {
#ifndef RAFT_TEST_ASAN
    GTEST_SKIP() << "only the AddressSanitizer build watches freed component memory";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    SceneFixture scene;
    GameObject* go = scene.Create("A");
    auto* payload = go->AddComponent<Payload>();
    DestroyImmediate(payload);
    EXPECT_DEATH(ReadValue(payload), "use-after-poison");
#endif
}
