#pragma once

#include "engine/scene/geometry.h"
#include "foundation/state.h"

namespace farland {

class Pet2D;

// A pet rests, passes the time in one of three ways, and rests again, until its owner gets away.
class PetState : public State {
 protected:
  Pet2D& PetMachine() const;
  // True when this step is lost: to an animation, to the owner's death, or to catching up.
  bool IsInterrupted() const;

  float motionTime = 0;  // Seconds until it has had enough of this state.
};

class PetIdle : public PetState {
 public:
  void Enter() override;
  void Execute() override;
};

// Runs after the owner.
class PetSeek : public PetState {
 public:
  void Enter() override;
  void Execute() override;
};

// Strolls to a walkable spot near the owner.
class PetFreeMove : public PetState {
 public:
  void Enter() override;
  void Execute() override;

 private:
  Vec3 freeMovePos{0};
  bool isArrived = false;
};

// A pastime on the spot.
class PetPastime : public PetState {
 public:
  void Execute() override;
};

class PetLookRandom : public PetPastime {
 public:
  void Enter() override;
};

class PetSpecialMotion : public PetPastime {
 public:
  void Enter() override;
};

}  // namespace farland
