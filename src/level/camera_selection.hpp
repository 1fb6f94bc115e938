#pragma once
// The cameras of a mission level. `CameraSelection` keeps the day camera on day levels and
// the night camera on night levels (the other is hidden; on the remaining levels both stay
// as scene data set them). `CameraSwitch` hands the "MainCamera" tag to the interface
// camera, re-tagging the level camera "Stone". `CamWait` enables the shooter kit's camera
// set-up beside it 2 s of scaled time after its start.
#include "platform/component.hpp"
#include "platform/reflect.hpp"

namespace qf {

/// Camera tags of a mission level: the level camera, the level camera while parked, the
/// interface camera while it is not the main one.
namespace camera_tags {
inline constexpr char kMain[] = "MainCamera";
inline constexpr char kParked[] = "Stone";
inline constexpr char kInterface[] = "UICam";
}  // namespace camera_tags

/// The object tagged `from` (the first shown one) is re-tagged `to`; false when none is.
bool retagFirst(World& world, const char* from, const char* to);

class CameraSelection : public Component {
public:
    Ref<GameObject> dayCamera;
    Ref<GameObject> nightCamera;
    int levelNumber = 0;  ///< from "LevelCount"
    void start() override;
    static void reflect(TypeBuilder<CameraSelection>& t);
};

class CameraSwitch : public Component {
public:
    /// "MainCamera" -> "Stone", then "UICam" -> "MainCamera".
    void start() override;
    static void reflect(TypeBuilder<CameraSwitch>& t);
};

class CamWait : public Component {
public:
    static constexpr double kDelay = 2.0;  ///< scaled seconds before the set-up is enabled
    void start() override;
    /// Waits 2 s, then enables the CameraSetup on this object.
    Routine enableSetup();
    static void reflect(TypeBuilder<CamWait>& t);
};

}  // namespace qf
