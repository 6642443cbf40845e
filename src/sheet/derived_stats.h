#pragma once
// DerivedStats keeps every number of the character sheet that follows from others: ability
// and upgrade modifiers, initiative, saves, skill totals, armor classes, attacks and bulk
// limits. A computation that meets a value that is not an integer stops there, keeps what it
// wrote so far and saves nothing; the caller is told so and stops as well.

#include "engine/result.h"

namespace driftlog {

class GameManager;

// The ability modifier of a score: a fixed table for 1 to 30, and 0 for any other score.
int modificador(int score);

class DerivedStats {
 public:
  explicit DerivedStats(GameManager& manager);

  // Fails when a panel or a position the computations read or write is missing.
  engine::Status checkLayout() const;

  // Each computation returns false when it stopped at a value that is not an integer.
  [[nodiscard]] bool escribirHabilidadesModificador();
  [[nodiscard]] bool modificadorIniciativa();
  [[nodiscard]] bool modificadorUpgradeScore(int x);
  [[nodiscard]] bool modificarTotalSavingThrow(int x);
  // Both do nothing, successfully, while the save guard is set.
  [[nodiscard]] bool sumarTotalSkills();
  [[nodiscard]] bool aplicarBonusClass();
  [[nodiscard]] bool calcularEAC();
  [[nodiscard]] bool calcularKAC();
  [[nodiscard]] bool calcularAtaques();
  void reiniciarPuntosVida();

  void editarSkill(int x);
  void cerrarEditarSkill();
  void cancelarEditarSkill();

  // The end of reading a sheet: the labels the file does not keep (class-skill bonuses,
  // upgrade modifiers) follow the stored toggles and scores, then every derived value is
  // recomputed, the skill totals saving the file unless told otherwise.
  enum class Saving { Allowed, Held };
  void recomputeAfterReading(Saving saving = Saving::Allowed);

 private:
  void registerHandlers();
  // The class-skill bonus label of every row from its toggle and bonusClass.
  void writeClassBonuses();
  void save();

  GameManager& gm_;
  bool savesHeld_ = false;
};

}  // namespace driftlog
