#pragma once
// Dice runs the free dice panel canvasDados: ten fields of common dice, four custom groups
// of count and faces, four flat modifiers. Rolling shows every die and the total in the
// message box; a field that is not an integer ends the roll without a message.

#include <string_view>

#include "engine/result.h"

namespace driftlog {

class GameManager;

class Dice {
 public:
  static constexpr std::string_view kPanel = "canvasDados";

  explicit Dice(GameManager& manager);

  // Fails when the panel is missing or does not have its 22 input fields.
  engine::Status checkLayout() const;

  void abrirDados();
  void cerrarDados();
  void lanzarDados();
  // Registered as "limpìarDados", the name the panel's clear button is bound to.
  void limpiarDados();

 private:
  GameManager& gm_;
};

}  // namespace driftlog
