/*
 * Checks the objects of a map file against the rules of a climb course and adds an error with the
 * file and object path for a broken rule. RegisterMapCheck hands CheckClimbObjects to the content
 * validator. For each location under a root, a new LocationCheck walks the challenges first and
 * gathers save points and managed obstacles, and the spawn point and fall volume checks then read
 * the gathered save points. Players are checked per root, apart from the locations, so a map
 * without a course still has its players checked.
 */
#include "climb/validation/map_check.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "characters/game_member/i_game_member.h"
#include "climb/course/ascendo_location.h"
#include "foundation/runtime/runtime_constants.h"
#include "platform/content/content_validator.h"
#include "platform/engine/game_object.h"
#include "platform/physics/collider.h"

namespace Kordel::Script::Core::Ascendo {

namespace {

using platform::GameObject;
using platform::Vector3;

// Walks up the parents and puts each name in front: SPa under C2 under Location gives
// "/Location/C2/SPa", and a root object gives "/Runner".
std::string PathOf(const GameObject& go) {
  std::string path = go.Name();
  for (const platform::Transform* t = go.GetTransform().Parent(); t; t = t->Parent())
    path = t->GetGameObject().Name() + "/" + path;
  return "/" + path;
}

// Whether a world point lies inside the object's box trigger.
bool InsideBox(const GameObject& volume, Vector3 world) {
  auto* box = volume.GetComponent<platform::physics::BoxCollider>();
  // An object without a box contains nothing, so SpawnPoints reports a save point without a box
  // collider as having its spawn point outside.
  if (!box) return false;
  // Testing in the volume's local space lets the box's own centre and size be used unchanged,
  // however the object is turned or scaled.
  const Vector3 local = volume.GetTransform().InverseTransformPoint(world) - box->Center();
  const Vector3 half = box->Size() * 0.5f;
  // Lets a point on a face pass despite rounding: with a box height of 2 the half is 1, and an
  // offset of 1.00005 still counts as inside.
  constexpr float kSlack = 1e-4f;
  return std::abs(local.x) <= half.x + kSlack && std::abs(local.y) <= half.y + kSlack &&
         std::abs(local.z) <= half.z + kSlack;
}

struct WorldBox {
  Vector3 min, max;
};
// World-aligned bounds of the box, or nothing without a box collider. For a rotated box they are
// wider than the box itself.
std::optional<WorldBox> BoxOf(const GameObject& volume) {
  auto* box = volume.GetComponent<platform::physics::BoxCollider>();
  if (!box) return std::nullopt;
  const Vector3 half = box->Size() * 0.5f;
  // The limits start inverted so that the first corner replaces them all.
  WorldBox out{Vector3{1, 1, 1} * std::numeric_limits<float>::max(), Vector3{1, 1, 1} * -std::numeric_limits<float>::max()};
  for (int corner = 0; corner < 8; ++corner) {
    // Bits 0, 1 and 2 of the corner number pick the sign of x, y and z: corner 5 (binary 101) is
    // +x, -y, +z.
    const Vector3 local = box->Center() + Vector3{(corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                                                  (corner & 4) ? half.z : -half.z};
    const Vector3 w = volume.GetTransform().TransformPoint(local);
    out.min = {std::min(out.min.x, w.x), std::min(out.min.y, w.y), std::min(out.min.z, w.z)};
    out.max = {std::max(out.max.x, w.x), std::max(out.max.y, w.y), std::max(out.max.z, w.z)};
  }
  return out;
}

// Checks one location per instance: the gathered lists are not cleared, so a second Run would mix
// two courses. The file name and error list are held by reference and must outlive it.
class LocationCheck {
 public:
  LocationCheck(const std::string& file, platform::ContentErrors& errors) : file_(file), errors_(errors) {}

  void Run(AscendoLocation& location) {
    where_ = PathOf(location.GetGameObject());
    // Has to run before SpawnPoints and FallVolume, which find nothing to check while savePoints_
    // is empty.
    Challenges(location);
    SpawnPoints(location);
    FallVolume(location);
    Containers(location);
  }

 private:
  void Fault(const std::string& path, const std::string& message) { errors_.Add(file_, path, message); }

  void Challenges(AscendoLocation& location) {
    const auto& challenges = location._challenges;
    if (challenges.size() < 2)
      Fault(where_ + ":_challenges", "a course needs at least 2 challenges, has " + std::to_string(challenges.size()));
    int expected = 1;
    for (const auto& challengeRef : challenges) {
      AscendoChallenge* challenge = challengeRef.Get();
      if (!challenge) {
        Fault(where_ + ":_challenges", "an empty challenge entry");
        // An empty entry still uses up its number, so the entries after it are judged by their
        // place in the list.
        ++expected;
        continue;
      }
      const std::string path = PathOf(challenge->GetGameObject());
      if (challenge->_id != expected)
        Fault(path + ":_id", "challenge id " + std::to_string(challenge->_id) + " where " + std::to_string(expected) +
                                 " was expected (ids run 1..N in list order)");
      ++expected;
      int savePoints = 0;
      for (const auto& trigger : challenge->_triggers) {
        if (auto* savePoint = dynamic_cast<AscendoSavePoint*>(trigger.Get())) {
          ++savePoints;
          // Surplus save points are kept too, so the later checks cover them as well as the first.
          savePoints_.push_back(savePoint);
        }
        if (auto* obstacle = dynamic_cast<AscendoObstacle*>(trigger.Get())) managedObstacles_.insert(obstacle);
      }
      if (savePoints != 1)
        Fault(path + ":_triggers", "a challenge needs exactly one save point, has " + std::to_string(savePoints));
    }
    const int last = static_cast<int>(challenges.size());
    // Compares with the length of the list, not with the ids found: two challenges with ids 1 and
    // 3 need a finish id of 2. An empty list is skipped here because the size check has reported
    // it.
    if (last >= 1 && location._finishChallengeId != last)
      Fault(where_ + ":_finishChallengeId", "finish challenge id " + std::to_string(location._finishChallengeId) +
                                                " is not the highest id " + std::to_string(last));
    // The fall point belongs to no challenge, so it is added here to keep the search below from
    // reporting it.
    if (location._mapFallPoint) managedObstacles_.insert(location._mapFallPoint.Get());
    for (auto* obstacle : location.GetGameObject().GetComponentsInChildren<AscendoObstacle>(true))
      if (!managedObstacles_.count(obstacle))
        Fault(PathOf(obstacle->GetGameObject()), "an obstacle in no challenge's triggers and not the fall point");
  }

  void SpawnPoints(AscendoLocation&) {
    for (AscendoSavePoint* savePoint : savePoints_) {
      const std::string path = PathOf(savePoint->GetGameObject());
      platform::Transform* spawn = savePoint->_teleportTransform.Get();
      if (!spawn) {
        Fault(path + ":_teleportTransform", "a save point without a spawn point");
        continue;
      }
      if (!InsideBox(savePoint->GetGameObject(), spawn->Position()))
        Fault(path + ":_teleportTransform", "the spawn point lies outside the save point's own box volume");
    }
  }

  // Takes the spawn points as samples of the course, so parts of it without a save point are not
  // compared with the volume.
  void FallVolume(AscendoLocation& location) {
    AscendoObstacle* fall = location._mapFallPoint.Get();
    if (!fall) {
      Fault(where_ + ":_mapFallPoint", "a course without a fall volume");
      return;
    }
    const std::string path = PathOf(fall->GetGameObject());
    auto box = BoxOf(fall->GetGameObject());
    if (!box) {
      Fault(path, "the fall volume has no box collider");
      return;
    }
    for (AscendoSavePoint* savePoint : savePoints_) {
      platform::Transform* spawn = savePoint->_teleportTransform.Get();
      // A missing spawn point has already been reported by SpawnPoints.
      if (!spawn) continue;
      const Vector3 p = spawn->Position();
      // The volume's top must be strictly lower than the spawn point, and the point must fall
      // within its x and z range, edges included. A top at -5 with x from -10 to 10 covers a spawn
      // point at height 0 and x 8, but not one at x 12.
      const bool under = box->max.y < p.y && p.x >= box->min.x && p.x <= box->max.x && p.z >= box->min.z &&
                         p.z <= box->max.z;
      if (!under) {
        Fault(path, "the fall volume is not under the course at " + PathOf(savePoint->GetGameObject()));
        return;  // one report per volume
      }
    }
  }

  void Containers(AscendoLocation& location) {
    auto* items = location._progressCollectableItemManager.Get();
    // The item manager is optional, so a course without one is no fault.
    if (!items) return;
    std::set<ProgressItems::ProgressCollectableItemType> kinds;
    for (const auto& container : items->_pointsContainers) {
      if (!container) continue;
      // The insert fails for a kind already seen, so three containers of one kind give two errors,
      // on the second and the third.
      if (!kinds.insert(container->_type).second)
        Fault(PathOf(container->GetGameObject()) + ":_type",
              "a second container of kind " + std::to_string(static_cast<int>(container->_type)));
    }
  }

  const std::string& file_;
  platform::ContentErrors& errors_;
  std::string where_;
  std::vector<AscendoSavePoint*> savePoints_;
  std::set<AscendoObstacle*> managedObstacles_;
};

// The tag and the collider are tested independently, so one player can give two errors.
void CheckPlayerTags(const std::string& file, GameObject& root, platform::ContentErrors& errors) {
  using GameMember::Interface::IGameMember;
  for (auto* member : root.GetComponentsInChildren<IGameMember>(true)) {
    if (!member->IsPlayer()) continue;
    GameObject* go = member->SceneObject();
    if (!go) continue;
    if (!go->CompareTag(::Kordel::Script::RuntimeConstants::Tags::PlayerTag))
      errors.Add(file, PathOf(*go), "the player's object is tagged \"" + go->Tag() + "\", not \"Player\"");
    if (!go->GetComponent<platform::physics::Collider>())
      errors.Add(file, PathOf(*go), "the player's object has no collider");
  }
}

}  // namespace

void CheckClimbObjects(const std::string& file, const std::vector<GameObject*>& roots, platform::ContentErrors& errors) {
  for (GameObject* root : roots) {
    if (!root) continue;
    // A fresh checker for each location keeps the save points of one course out of another's
    // checks.
    for (auto* location : root->GetComponentsInChildren<AscendoLocation>(true)) LocationCheck(file, errors).Run(*location);
    CheckPlayerTags(file, *root, errors);
  }
}

void RegisterMapCheck() {
  // The static's initialiser runs on the first call only, so repeated calls do not add the check
  // again.
  static const bool once = [] {
    platform::AddContentObjectCheck(CheckClimbObjects);
    return true;
  }();
  (void)once;
}

}  // namespace Kordel::Script::Core::Ascendo
