/*
 * Test support for physics: a fixture that runs an engine, builds simple objects and records their
 * contact callbacks as text. A test creates objects, attaches a ContactJournal through Listen,
 * advances time with Steps and compares what Take returns. Journals made by Listen share the
 * fixture's one vector, so entries from several objects appear in the order the callbacks arrived.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace platform::physics::testing {

// Writes "<label>.<Hook>(<other object>)" for every physics callback it receives.
class ContactJournal : public Behaviour {
 public:
  std::vector<std::string>* journal = nullptr;
  std::string label;
  std::vector<Collision> collisions;

  void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
  void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
  void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
  void OnCollisionEnter(Collision& c) override {
    // Stores a copy, so tests can inspect the contact after the callback has returned.
    collisions.push_back(c);
    Note("CollisionEnter", *c.collider);
  }
  void OnCollisionExit(Collision& c) override { Note("CollisionExit", *c.collider); }

 private:
  void Note(const char* hook, Collider& other) {
    // For label "player" and another object named "Door", a trigger entry reads
    // "player.TriggerEnter(Door)". With a null journal nothing is written, though collisions still
    // fills up.
    if (journal) journal->push_back(label + "." + hook + "(" + other.GetGameObject().Name() + ")");
  }
};

class PhysicsFixture : public ::testing::Test {
 protected:
  static constexpr double kStep = 0.02;

  // Ticks of exactly one fixed step each.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(kStep);
  }

  GameObject& StaticBox(const std::string& name, Vector3 position, Vector3 size, Transform* parent = nullptr) {
    auto& go = GameObject::Create(name, parent);
    go.GetTransform().SetPosition(position);
    go.AddComponent<BoxCollider>().SetSize(size);
    return go;
  }

  // A character-like body: capsule 2 m tall standing on its pivot, rotation frozen.
  GameObject& Character(const std::string& name, Vector3 feet) {
    auto& go = GameObject::Create(name);
    go.GetTransform().SetPosition(feet);
    auto& capsule = go.AddComponent<CapsuleCollider>();
    capsule.SetCenter({0, 1, 0});
    auto& body = go.AddComponent<Rigidbody>();
    body.SetConstraints(RigidbodyConstraints::FreezeRotation);
    return go;
  }

  GameObject& TriggerBox(const std::string& name, Vector3 position, Vector3 size) {
    auto& go = StaticBox(name, position, size);
    // The box starts out solid and is switched afterwards, with no step in between.
    go.GetComponent<BoxCollider>()->SetIsTrigger(true);
    return go;
  }

  ContactJournal& Listen(GameObject& go, const std::string& label) {
    auto& j = go.AddComponent<ContactJournal>();
    j.journal = &journal;
    j.label = label;
    return j;
  }

  // Leaves the journal empty, so the next call returns only later entries.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  std::vector<std::string> journal;  // outlives the engine, whose teardown may still write
  Engine engine;
  // Must stay below engine: members are initialised in declaration order, and this reference is
  // obtained from it.
  PhysicsWorld& world = engine.Subsystem<PhysicsWorld>();
};

}  // namespace platform::physics::testing
