/*
 * Checks the stored configuration, the manager that wakes and ticks services, the level scheme
 * text functions and a few small helpers and components. Tests on ServicesFixture run against a
 * data folder of their own, so preferences saved by one do not reach the next. Services sit on
 * child objects of the manager, and adding the manager component is what switches those children
 * on, so it is added after them. The remaining tests are plain ones that need at most a scene.
 */
#include <gtest/gtest.h>

#include "engine/io/DataFolder.h"
#include "framework/helpers/Helpers.h"
#include "framework/services/CameraLayersDistance.h"
#include "framework/services/ConfigurationService.h"
#include "framework/services/ServiceManager.h"
#include "framework/services/WaterQualityController.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {
struct AudioSpy : IOnAudioPreferenceChanged {
    std::vector<std::string> calls;
    void OnSoundStatusChanged(bool v) override { calls.push_back(std::string("sound ") + (v ? "on" : "off")); }
    void OnMusicStatusChanged(bool v) override { calls.push_back(std::string("music ") + (v ? "on" : "off")); }
    // Four characters keep two decimals for values below ten: 0.8 prints as "0.800000" and is
    // logged as "0.80".
    void OnSoundVolumeChanged(float v) override { calls.push_back("sound " + std::to_string(v).substr(0, 4)); }
    void OnMusicVolumeChanged(float v) override { calls.push_back("music " + std::to_string(v).substr(0, 4)); }
};
class Ticking : public Service {
public:
    int executed = 0;
    void Execute() override { ++executed; }
};

// A fresh, empty preference store per test.
struct ServicesFixture : ::testing::Test {
    SceneFixture scene;
    std::filesystem::path dir;
    ServicesFixture() {
        // The test's name is part of the folder name, so tests of this fixture do not share a
        // folder.
        dir = std::filesystem::temp_directory_path() /
              ("raft-services-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that ended before its destructor may have left under the same name.
        std::filesystem::remove_all(dir);
        SetDataFolderOverride(dir);
        PlayerPrefs::ResetForTests();
    }
    ~ServicesFixture() override {
        // The reset comes while the override still points at this test's folder. The folder is
        // deleted last, once nothing is directed at it.
        PlayerPrefs::ResetForTests();
        SetDataFolderOverride({});
        std::filesystem::remove_all(dir);
    }
    ConfigurationService* MakeService() {
        GameObject* manager = scene.Create("ServiceManager");
        GameObject* child = scene.Create("Config", manager->transform());
        // Switched off before the service is added, so the service does not wake until the manager
        // turns its children on.
        child->SetActive(false);
        child->AddComponent<ConfigurationService>();
        // Added last: this is the step that activates the child, after which the instance can be
        // fetched.
        manager->AddComponent<ServiceManager>();
        return ConfigurationService::GetInstance();
    }
};
}  // namespace

// Nothing has been stored in the fresh folder, so each getter has to return its built-in default.
TEST_F(ServicesFixture, FirstStartUsesTheDefaults) {
    ConfigurationService* c = MakeService();
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->SoundsVolume(), 0.8f);
    EXPECT_FLOAT_EQ(c->MusicVolume(), 0.15f);
    EXPECT_TRUE(c->SoundStatus());
    EXPECT_TRUE(c->MusciStatus());
    EXPECT_EQ(c->GraphicLevel(), 1);
    EXPECT_FLOAT_EQ(c->Sensetivity(), 3.0f);
    EXPECT_TRUE(c->SmoothState());
    EXPECT_FLOAT_EQ(c->Smooth(), 5.0f);
}

TEST_F(ServicesFixture, StoredStatesAreReadWithoutCaseAndSavedAsTrueOrFalse) {
    // "warns" tells whether the log must name the key. Text that is neither true nor false, such
    // as "maybe", reads as true, the default, with a warning.
    struct Case { const char* stored; bool expected; bool warns; };
    const Case cases[] = {{"False", false, false}, {"false", false, false}, {"TRUE", true, false},
                          {"True", true, false}, {"maybe", true, true}, {"", true, true}};
    for (const auto& c : cases) {
        // Stored before the service is built, so that its start finds the value.
        PlayerPrefs::SetString("SoundState", c.stored);
        // Created anew for each row, so a warning from one row is not taken for the next row's.
        LogCapture capture;
        ConfigurationService* s = MakeService();
        EXPECT_EQ(s->SoundStatus(), c.expected) << c.stored;
        EXPECT_EQ(capture.Contains("SoundState"), c.warns) << c.stored;
        // Sets the opposite of what was read, so the saved text must really change: "TRUE" reads
        // as true, is set to false and is saved as "False".
        s->set_SoundStatus(!c.expected);
        EXPECT_EQ(PlayerPrefs::GetString("SoundState"), c.expected ? "False" : "True");
        // Drops this row's manager. It keeps itself across scenes, and beside it the next row's
        // manager would count as a duplicate and remove itself. The reset also takes the scene
        // away, so a new one is made.
        Runtime::Get().Reset();
        Runtime::Get().CreateScene("Test", 0);
    }
}

TEST_F(ServicesFixture, AudioListenersHearEveryChangeAfterTheSave) {
    ConfigurationService* c = MakeService();
    AudioSpy spy;
    c->AddAudioListener(&spy);
    // Adding a listener replays the current state to it at once: music before sound, and status
    // before volume, here with the default values.
    EXPECT_EQ(spy.calls, (std::vector<std::string>{"music on", "music 0.15", "sound on", "sound 0.80"}));
    spy.calls.clear();
    c->set_SoundsVolume(0.5f);
    EXPECT_EQ(spy.calls, (std::vector<std::string>{"sound 0.50"}));
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SoundVolume"), 0.5f);
    c->RemoveAudioListener(&spy);
    c->set_MusciStatus(false);
    // The one entry is the earlier "sound 0.50". The music change is not heard after the removal
    // but is still saved.
    EXPECT_EQ(spy.calls.size(), 1u);
    EXPECT_EQ(PlayerPrefs::GetString("MusicState"), "False");
}

TEST_F(ServicesFixture, ManagerKeepsItselfSwitchesChildrenOnAndTicksServices) {
    GameObject* manager = scene.Create("ServiceManager");
    GameObject* child = scene.Create("Ticker", manager->transform());
    child->SetActive(false);
    auto* tick = child->AddComponent<Ticking>();
    manager->AddComponent<ServiceManager>();
    // No frame has passed yet: the child is switched on while the manager component is being
    // added.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(manager->scene(), Runtime::Get().persistentScene());
    EXPECT_EQ(ServiceManager::GetInstance()->GetService<Ticking>(), tick);
    scene.StepFrames(3);
    // One Execute per frame, so three frames give three.
    EXPECT_EQ(tick->executed, 3);

    GameObject* second = scene.Create("AnotherManager");
    second->AddComponent<ServiceManager>();
    scene.StepFrames(1);
    EXPECT_EQ(second->GetComponent<ServiceManager>(), nullptr);
    EXPECT_EQ(ServiceManager::GetInstance()->gameObject(), manager);
}

TEST_F(ServicesFixture, ManagerTicksServicesAddedMovedAndRemovedSinceTheLastFrame) {
    GameObject* manager = scene.Create("ServiceManager");
    auto* first = scene.Create("First", manager->transform())->AddComponent<Ticking>();
    manager->AddComponent<ServiceManager>();
    scene.StepFrames(1);
    GameObject* outside = scene.Create("Outside");
    auto* later = outside->AddComponent<Ticking>();
    auto* added = scene.Create("Added", manager->transform())->AddComponent<Ticking>();
    scene.StepFrames(1);
    // "first" was below the manager for both frames, "added" only for the second. The manager
    // therefore picks up new children without being told.
    EXPECT_EQ(first->executed, 2);
    EXPECT_EQ(added->executed, 1);
    EXPECT_EQ(later->executed, 0);   // not below the manager

    outside->transform()->SetParent(manager->transform());
    added->transform()->SetParent(nullptr);
    // Third frame: "later" gets its first tick now that its parent object is below the manager,
    // and "first" reaches 3.
    scene.StepFrames(1);
    EXPECT_EQ(later->executed, 1);
    EXPECT_EQ(added->executed, 1);   // moved out

    // Inactive and disabled services are still ticked; destroyed ones are not.
    later->gameObject()->SetActive(false);
    first->set_enabled(false);
    scene.StepFrames(1);
    EXPECT_EQ(later->executed, 2);
    EXPECT_EQ(first->executed, 4);
    // Destroys only the component, not its object.
    Destroy(first);
    scene.StepFrames(1);   // gone at the end of this frame, still ticked in it
    scene.StepFrames(1);
    // 2 before the destroy plus one for each of the two frames, although its object is still
    // inactive.
    EXPECT_EQ(later->executed, 4);
    // With "first" destroyed and "added" moved out, "later" is the only Ticking left below the
    // manager.
    EXPECT_EQ(ServiceManager::GetInstance()->GetService<Ticking>(), later);
}

TEST(LevelScheme, UpdateParseAndConvert) {
    // The six given characters are kept and the default scheme supplies positions 6 to 49. The
    // filler starts at the same offset, not at the default's beginning.
    std::string extended = ConfigurationService::UpdateScheme("CTL{1}");
    EXPECT_EQ(extended.size(), 50u);
    EXPECT_EQ(extended.substr(0, 6), "CTL{1}");
    EXPECT_EQ(extended.substr(6), std::string(ConfigurationService::DefaultLevelScheme).substr(6));
    // One of the two braces is the given one at index 5, the other comes from the filler.
    EXPECT_EQ(std::count(extended.begin(), extended.begin() + 25, '}'), 2);

    auto duel = ConfigurationService::ParseLevelStatus(ConfigurationService::DefaultLevelScheme, 2);
    ASSERT_TRUE(duel);
    ASSERT_EQ(duel->size(), 20u);
    EXPECT_EQ((*duel)[0], LevelStatus::Opened);
    for (size_t i = 1; i < 20; ++i) EXPECT_EQ((*duel)[i], LevelStatus::Closed) << i;
    // A number without a section, or text without any, gives an empty result that callers must
    // test before use.
    EXPECT_FALSE(ConfigurationService::ParseLevelStatus(ConfigurationService::DefaultLevelScheme, 3));
    EXPECT_FALSE(ConfigurationService::ParseLevelStatus("nothing here", 1));

    // 5 + 15 + 1 = 21 characters, so the last '4' sits at index 20 and the first at index 3. The
    // same character is read differently on either side of that border.
    std::string statuses = "1234x" + std::string(15, '2') + "4";
    auto parsed = ConfigurationService::ParseLevelStateAfterTyping(statuses);
    EXPECT_EQ(parsed[3], LevelStatus::Closed);        // a '4' before position 20
    EXPECT_EQ(parsed[4], LevelStatus::Opened);        // unknown characters
    EXPECT_EQ(parsed[20], LevelStatus::Developing);
    EXPECT_EQ(ConfigurationService::ConvertStatusToString(
                  {LevelStatus::Opened, LevelStatus::Closed, LevelStatus::Complited, LevelStatus::Developing}), "1234");
}

TEST(SmallHelpers, TimeVectorsChildrenAndTwoKeyMaps) {
    EXPECT_EQ(TimeHelper::GetTimeFromSec(0), "00:00");
    // The fraction is cut, not rounded: 65.9 is one minute and five seconds. Negative times, as in
    // -3 below, show as zero.
    EXPECT_EQ(TimeHelper::GetTimeFromSec(65.9f), "01:05");
    EXPECT_EQ(TimeHelper::GetTimeFromSec(600), "10:00");
    EXPECT_EQ(TimeHelper::GetTimeFromSec(-3), "00:00");
    EXPECT_EQ(Vector3Extension::Sum({1, 2, 3}), 6);
    EXPECT_EQ(Vector3Extension::Abs({-1, 2, -3}), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3Extension::SimpleMult({1, 2, 3}, {2, 2, 2}), Vector3(2, 4, 6));
    // The offset from the centre is (1, 0, 0). A quarter turn about y takes it to (0, 0, -1), so
    // the point ends at z = -1.
    Vector3 turned = Vector3Extension::RotateAroundPoint({2, 0, 0}, {1, 0, 0}, Quat::Euler(0, 90, 0));
    EXPECT_NEAR(turned.z, -1, 1e-5);

    MultiKeyDictionary<int, std::string, int> m;
    EXPECT_FALSE(m.ContainsKey(1, "a"));
    // The call operator creates the missing entry and returns a reference to it, whereas a failed
    // TryGetValue returns a null pointer.
    m(1, "a") = 5;
    EXPECT_TRUE(m.ContainsKey(1, "a"));
    EXPECT_EQ(*m.TryGetValue(1, "a"), 5);
    EXPECT_EQ(m.TryGetValue(2, "a"), nullptr);
    EXPECT_EQ(GlobalVars::BUNCH_ID_ADD, 1000);

    SceneFixture scene;
    GameObject* p = scene.Create("P");
    GameObject* a = scene.Create("A", p->transform());
    GameObject* b = scene.Create("B", p->transform());
    scene.Create("Grandchild", a->transform());
    // Direct children only, in the order they were created. The grandchild must not be in the
    // list.
    auto kids = TransformExtension::GetChilds(p->transform());
    ASSERT_EQ(kids.size(), 2u);
    EXPECT_EQ(kids[0], a->transform());
    EXPECT_EQ(kids[1], b->transform());
}

TEST(SmallComponents, WaterQualityAndCameraLayers) {
    SceneFixture scene;
    GameObject* low = scene.Create("Low");
    GameObject* high = scene.Create("High");
    auto* w = scene.Create("Water")->AddComponent<WaterQualityController>();
    w->_waterLow = low;
    w->_waterUltra = high;
    // Level 3 shows the ultra water and hides the low one, and level 2 swaps them back, so exactly
    // one of the two is on after each call.
    w->OnGraphicPreferenceChanged(3);
    EXPECT_FALSE(low->activeSelf());
    EXPECT_TRUE(high->activeSelf());
    w->OnGraphicPreferenceChanged(2);
    EXPECT_TRUE(low->activeSelf());
    EXPECT_FALSE(high->activeSelf());

    GameObject* camObj = scene.Create("Camera");
    auto* cam = camObj->AddComponent<Camera>();
    // Bits 0, 1 and 3 are set, which is why HasLayer(0) holds below and HasLayer(2) does not.
    cam->cullingMask = 0b1011;
    auto* layers = camObj->AddComponent<CameraLayersDistance>();
    EXPECT_TRUE(cam->layerCullSpherical);
    // The argument comes back unchanged, with bit 2 included although the mask lacks it. An
    // intersection with the mask would give 0b0010.
    EXPECT_EQ(layers->CampareLayers(0b0110), 0b0110u);
    EXPECT_TRUE(layers->HasLayer(0));
    EXPECT_FALSE(layers->HasLayer(2));
    EXPECT_TRUE(layers->HasLayer("Default"));
    // An unknown layer name gives false instead of an error.
    EXPECT_FALSE(layers->HasLayer("NoSuchLayer"));
}
