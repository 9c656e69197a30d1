/*
 * Throws out particles over time, moves them under gravity and drag, and draws each as a turned
 * picture whose size and colour change with its age. OnFrame moves the particles there are, packs
 * the survivors to the front, and only then lets Emit spawn new ones, which first move a frame
 * later. `_Time` at 0 marks the start of a run, when the burst is due, and `_Owed` carries a
 * fraction of a particle from frame to frame. The kept reach is infinite with particles and -1
 * without.
 */
#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <limits>
#include <numbers>

#include "engine/scene/engine.h"
#include "engine/scene/layout.h"
#include "engine/scene/random.h"

namespace farland {
namespace {

constexpr size_t kMostParticles = 512;
constexpr float kFullTurn = 2 * std::numbers::pi_v<float>;

// Apart from the game's own source, so that sparks never change a roll.
struct ParticleDice : RandomSource {};

float Roll(float least, float most) { return EngineLocal<ParticleDice>().Range(least, most); }
float Roll(Vec2 range) { return Roll(range.x, range.y); }

}  // namespace

FARLAND_COMPONENT(ParticleEmitter);

ParticleEmitter::ParticleEmitter() {
  SetSortingLayer(SortingLayer::Effect);
  SetKeptReach(-1);
}

void ParticleEmitter::Play() {
  // While emission is on this changes nothing, so a second call brings no second burst.
  if (std::exchange(_Emitting, true)) return;
  _Time = 0;
  _Owed = 0;
}

void ParticleEmitter::Clear() {
  if (_Particles.Empty()) return;
  _Particles.Clear();
  SetKeptReach(-1);
}

void ParticleEmitter::Restart() {
  Stop();
  Clear();
  Play();
}

void ParticleEmitter::OnEnable() {
  Renderer::OnEnable();
  if (_AutoPlay) Play();
}

void ParticleEmitter::OnDisable() {
  Renderer::OnDisable();
  Stop();
  Clear();
}

void ParticleEmitter::OnFrame() {
  const float seconds = Clock::Delta();
  // Held at 0, as a long frame would otherwise turn the velocity round: a drag of 4 over 0.5
  // seconds gives 1 - 2 = -1.
  const float slowing = std::max(1 - _Settings.drag * seconds, 0.f);
  const bool had = !_Particles.Empty();
  // These spans hold only until a particle is added, which may move the block, so Emit waits until
  // the loop is done.
  const std::span<ParticleColumns::Look> looks = _Particles.Looks();
  const std::span<Vec3> velocities = _Particles.Velocities();
  const std::span<ParticleColumns::Turn> turns = _Particles.Turns();
  size_t kept = 0;
  for (size_t i = 0; i < looks.size(); ++i) {
    ParticleColumns::Look& look = looks[i];
    Vec3& velocity = velocities[i];
    look.age += seconds;
    velocity.y -= _Settings.gravity * seconds;
    velocity *= slowing;
    look.position += velocity * seconds;
    if (!turns.empty()) turns[i].angle += turns[i].spin * seconds;
    if (look.age >= look.lifetime) continue;
    // `kept` never passes `i`, so a survivor only overwrites one already dropped or moved, and the
    // order stays.
    if (kept != i) _Particles.MoveBack(i, kept);
    ++kept;
  }
  _Particles.Truncate(kept);
  // A frame of no length would leave `_Time` at 0 and so give the burst again on the next.
  if (_Emitting && seconds > 0) Emit(seconds);
  // `had` is whether there were particles before, so this holds only when they have just run out
  // or just begun.
  if (_Particles.Empty() == had) SetKeptReach(had ? -1 : std::numeric_limits<float>::infinity());
}

void ParticleEmitter::Emit(float seconds) {
  // A rate of 30 at 60 frames a second owes 0.5 a frame, so a particle comes every second frame.
  _Owed += _Settings.rate * seconds + (_Time == 0 ? _Settings.burst : 0);
  if (_Owed >= 1 && _Particles.Capacity() == 0) _Particles.Reserve(ExpectedCount());
  for (; _Owed >= 1 && _Particles.Size() < kMostParticles; --_Owed) Spawn();
  // Whole particles that the limit held back are dropped here rather than saved up; only the
  // fraction stays.
  _Owed -= std::floor(_Owed);

  _Time += seconds;
  if (_Time < _Settings.duration) return;
  _Time = 0;
  _Emitting = _Settings.loop;
}

void ParticleEmitter::Spawn() {
  const Settings& settings = _Settings;
  Vec3 position = RandomDirection(180) * settings.area * std::sqrt(Roll(0, 1));
  Vec3 velocity = RandomDirection(settings.spread) * Roll(settings.speed);
  if (settings.worldSpace) {
    position = Object().ToWorld(position);
    velocity = Object().Rotation() * velocity;
  }
  const float spin = glm::radians(Roll(settings.spin));
  const float lifetime = std::max(Roll(settings.lifetime), 0.01f);
  const float size = Roll(settings.size);
  // Without spin the angle stays 0 too, for a turn that is not 0 makes the columns take room for
  // turns.
  const float angle = spin != 0 ? Roll(0, kFullTurn) : 0;
  _Particles.Add({position, 0, lifetime, size}, velocity, {angle, spin});
}

// A burst of 10 and a rate of 20 with lifetimes up to 1.5 seconds give 10 + 30 = 40, the room
// taken before the first particle.
size_t ParticleEmitter::ExpectedCount() const {
  const float flying = std::ceil(static_cast<float>(_Settings.burst) + _Settings.rate * _Settings.lifetime.y);
  if (!(flying >= 1)) return 1;
  return flying < kMostParticles ? static_cast<size_t>(flying) : kMostParticles;
}

Vec3 ParticleEmitter::RandomDirection(float spreadDegrees) {
  // Equal steps of height cover equal areas of a sphere, so directions spread evenly around
  // straight up: 0 degrees gives only up, 90 the upper half, 180 the whole sphere.
  const float height = Roll(std::cos(glm::radians(spreadDegrees)), 1);
  const float radius = std::sqrt(std::max(1 - height * height, 0.f));
  const float around = Roll(0, kFullTurn);
  return {radius * std::cos(around), height, radius * std::sin(around)};
}

// Infinite while it has particles, which may have flown anywhere.
float ParticleEmitter::Reach() const { return _KeptReach; }

void ParticleEmitter::Draw(DrawList& list, const View& view, const Color& tint) const {
  const SpritePtr& sprite = _Settings.sprite ? _Settings.sprite : SoftDot();
  const float aspect = sprite->Size().y / sprite->Size().x;
  const float scale = LargestScale();
  const Color color = Tinted(tint);

  const std::span<const ParticleColumns::Look> looks = _Particles.Looks();
  const std::span<const ParticleColumns::Turn> turns = _Particles.Turns();
  for (size_t i = 0; i < looks.size(); ++i) {
    const ParticleColumns::Look& look = looks[i];
    // Stays below 1, as OnFrame drops a particle once its age reaches its lifetime, which Spawn
    // keeps at 0.01 or more.
    const float progress = look.age / look.lifetime;
    const float size = look.size * glm::mix(1.f, _Settings.growth, progress) * scale;
    const Vec3 position = _Settings.worldSpace ? look.position : Object().ToWorld(look.position);
    if (!view.Sees(position, size * std::max(aspect, 1.f))) continue;

    const float angle = turns.empty() ? 0 : turns[i].angle;
    const Vec2 center = view.Project(position);
    const Vec2 across = Vec2(std::cos(angle), std::sin(angle)) * (size / 2 * view.PixelsPerUnit(view.Depth(position)));
    const Vec2 along = Vec2(-across.y, across.x) * aspect;
    const Pixel pixel = Pixel::From(Mix(_Settings.startColor, _Settings.endColor, progress) * color);
    list.AddPicture(
        BrushFor(sprite),
        {center - across - along, center + across - along, center + across + along, center - across + along}, pixel);
  }
}

void ParticleEmitter::Configure(LayoutReader& reader) {
  Renderer::Configure(reader);
  Settings& settings = _Settings;
  settings.sprite = ReadSprite(reader);
  reader.Read("autoPlay", _AutoPlay);
  reader.Read("burst", settings.burst);
  reader.Read("rate", settings.rate);
  reader.Read("duration", settings.duration);
  reader.Read("loop", settings.loop);
  reader.Read("lifetime", settings.lifetime);
  reader.Read("speed", settings.speed);
  reader.Read("size", settings.size);
  reader.Read("growth", settings.growth);
  reader.Read("spin", settings.spin);
  reader.Read("spread", settings.spread);
  reader.Read("area", settings.area);
  reader.Read("gravity", settings.gravity);
  reader.Read("drag", settings.drag);
  reader.Read("startColor", settings.startColor);
  // Read after the start colour, which it falls back on, faded to nothing.
  settings.endColor = reader.Get("endColor", settings.startColor.WithAlpha(0));
  reader.Read("worldSpace", settings.worldSpace);
}

}  // namespace farland
