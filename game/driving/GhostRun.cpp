/*
 * Replays a recorded run to its end in a private simulation while the node is being built, keeping
 * one truck pose per step. After that no physics runs here: stepTo picks an index into the track
 * and place moves the three sprites to that pose, so a new step shows only once place is called.
 */
#include "driving/GhostRun.h"

#include "replay/GhostSetting.h"

#include "replay/Playback.h"
#include "replay/RunRecorder.h"
#include "replay/RunSetupOf.h"
#include "simulation/Simulation.h"
#include "simulation/TruckBody.h"
#include "world/WorldScale.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

#include <box2d/box2d.h>

#include <iterator>

namespace {

// Box2D angles are counter-clockwise radians, while the sprites turn clockwise in degrees, hence
// the sign.
constexpr float kRadiansToSpriteDegrees = -57.29578f;
// A pale blue, so the ghost never reads as the player's truck.
constexpr engine::Color3B kGhostTint{150, 200, 255};

} // namespace

bool GhostRun::enabled() { return replay::ghostShown(); }
void GhostRun::setEnabled(bool on) { replay::showGhost(on); }

GhostRun::~GhostRun() = default;

GhostRun* GhostRun::create(const replay::Replay& run)
{
    if (!replay::whyNotPlayable(run).empty())
        return nullptr;
    auto* ghost = new GhostRun(run);
    if (!ghost->init() || !ghost->build()) {
        // Not yet autoreleased, so this is the only owner and a plain delete is right.
        delete ghost;
        return nullptr;
    }
    ghost->autorelease();
    return ghost;
}

bool GhostRun::build()
{
    char truckImage[32];
    char wheelImage[32];
    simulation::truckModelImage(truckImage, "truck", replay_.truck);
    simulation::truckModelImage(wheelImage, "wheel", replay_.wheel);
    // Same order as the bodies in record, since place pairs sprite and pose by index.
    const char* images[] = {truckImage, wheelImage, wheelImage};
    static_assert(std::size(images) == std::tuple_size_v<decltype(parts_)>);
    for (std::size_t i = 0; i < std::size(images); ++i) {
        parts_[i] = engine::Sprite::create(images[i]);
        if (!parts_[i])
            return false;
        // Uploaded now, so the frame the ghost first comes into view allocates nothing.
        if (parts_[i]->texture())
            parts_[i]->texture()->name();
        parts_[i]->setOpacity(kOpacity);
        parts_[i]->setColor(kGhostTint);
        addChild(parts_[i]);
    }
    record();
    // Empty when the simulation has no truck. stepTo and place index the track unchecked, so a
    // ghost must never exist without at least one pose.
    if (track_.empty())
        return false;
    place();
    return true;
}

void GhostRun::record()
{
    simulation::Simulation run(replay::setupOf(replay_));
    const simulation::TruckBody* truck = run.truck();
    if (!truck)
        return;
    const b2Body* bodies[] = {truck->body, truck->leftWheelBody, truck->rightWheelBody};
    static_assert(std::size(bodies) == std::tuple_size_v<TruckPose>);
    auto keep = [&] {
        TruckPose pose;
        for (std::size_t i = 0; i < std::size(bodies); ++i)
            pose[i] = {bodies[i]->GetPosition().x, bodies[i]->GetPosition().y, bodies[i]->GetAngle()};
        track_.push_back(pose);
    };
    track_.reserve(replay_.steps() + 1);
    // The starting pose takes index 0, so index n is the pose after n steps; hence the one extra
    // reserved.
    keep();
    replay::RunPlayer player(replay_);
    simulation::StepControls controls;
    while (!run.over() && player.next(controls)) {
        run.step(controls);
        keep();
    }
}

void GhostRun::stepTo(std::int32_t liveSteps)
{
    const std::size_t step = liveSteps > 0 ? static_cast<std::size_t>(liveSteps) : 0;
    // A run of 300 steps has 301 poses, so live step 450 shows index 300, the last.
    at_ = step < track_.size() ? step : track_.size() - 1;
}

void GhostRun::place()
{
    const TruckPose& pose = track_[at_];
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        parts_[i]->setPosition(pose[i].x * kPointsPerMetre, pose[i].y * kPointsPerMetre);
        parts_[i]->setRotation(pose[i].angle * kRadiansToSpriteDegrees);
    }
}
