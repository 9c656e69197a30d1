/*
 * Checks a particle store kept as columns of looks, velocities and turns that share one index,
 * while it grows, is compacted in place and is cleared. The values put in are derived from the
 * particle's number, so a row that slipped in one column alone would show. The column of turns
 * stays empty until a particle that turns is added, so its size has to be looked at before it is
 * indexed.
 */
#include "engine/render/particle_columns.h"

#include <gtest/gtest.h>

#include <array>

namespace farland {
namespace {

using Look = ParticleColumns::Look;
using Turn = ParticleColumns::Turn;

Look LookOf(int i) { return {Vec3(static_cast<float>(i), 0, 0), 0, 1, static_cast<float>(i) / 10}; }

TEST(ParticleColumns, KeepsEveryColumnInOrderAsItGrowsAndStartsTurning) {
  ParticleColumns particles;
  EXPECT_TRUE(particles.Turns().empty());
  for (int i = 0; i < 9; ++i) particles.Add(LookOf(i), Vec3(0, static_cast<float>(i), 0), {});
  EXPECT_TRUE(particles.Turns().empty());
  // The first that turns gives all a turn; those before it never turned.
  particles.Add(LookOf(9), Vec3(0, 9, 0), {0.5f, 2});
  for (int i = 10; i < 40; ++i) particles.Add(LookOf(i), Vec3(0, static_cast<float>(i), 0), {});

  ASSERT_EQ(particles.Size(), 40u);
  ASSERT_EQ(particles.Turns().size(), 40u);
  for (size_t i = 0; i < particles.Size(); ++i) {
    EXPECT_EQ(particles.Looks()[i].position.x, static_cast<float>(i)) << i;
    EXPECT_EQ(particles.Looks()[i].size, static_cast<float>(i) / 10) << i;
    EXPECT_EQ(particles.Velocities()[i].y, static_cast<float>(i)) << i;
    EXPECT_EQ(particles.Turns()[i].spin, i == 9 ? 2 : 0) << i;
    EXPECT_EQ(particles.Turns()[i].angle, i == 9 ? 0.5f : 0) << i;
  }
}

TEST(ParticleColumns, DropsTheDeadInOrderAndKeepsItsRoom) {
  ParticleColumns particles;
  particles.Reserve(8);
  // Read back instead of being taken for 8, since the test asks only that the room stays what it
  // was.
  const size_t room = particles.Capacity();
  for (int i = 0; i < 8; ++i) particles.Add(LookOf(i), Vec3(static_cast<float>(i)), {static_cast<float>(i), 1});
  EXPECT_EQ(particles.Capacity(), room);

  // The write index never passes the read index, so a move cannot overwrite a row still to be
  // read. Numbers 0, 3 and 6 are dropped; 1, 2, 4, 5 and 7 move to places 0 to 4, which leaves
  // kept at 5.
  size_t kept = 0;
  for (size_t i = 0; i < particles.Size(); ++i) {
    if (i % 3 == 0) continue;
    if (kept != i) particles.MoveBack(i, kept);
    ++kept;
  }
  particles.Truncate(kept);
  ASSERT_EQ(particles.Size(), 5u);
  for (size_t i = 0; i < particles.Size(); ++i) {
    const float was = static_cast<float>(std::array{1, 2, 4, 5, 7}[i]);
    EXPECT_EQ(particles.Looks()[i].position.x, was);
    EXPECT_EQ(particles.Velocities()[i], Vec3(was));
    EXPECT_EQ(particles.Turns()[i].angle, was);
  }

  particles.Clear();
  EXPECT_TRUE(particles.Empty());
  particles.Add(LookOf(3), Vec3(0), {});
  EXPECT_EQ(particles.Capacity(), room);
  EXPECT_EQ(particles.Looks()[0].position.x, 3);
}

}  // namespace
}  // namespace farland
