#pragma once
// TextEditors are the modal editors of the sheet's long texts (page 1, page 2, page 3 and
// sub-page 4.1): opening copies a label into the editor, confirming copies it back and
// saves, cancelling leaves the label as it was. The three page save handlers live here too.

#include <string_view>

#include "engine/result.h"

namespace driftlog {

class GameManager;

class TextEditors {
 public:
  struct Editor {
    std::string_view panel;  // the editor, one input field
    std::string_view page;   // the page whose label it edits
    // The label this editor always edits, whatever the button passes; -1 for the button's.
    int fixedLabel;
  };

  explicit TextEditors(GameManager& manager);

  engine::Status checkLayout() const;

  void editarPersonalData(int x);
  void cerrarEditarTextos();
  void abrirEditarTextosFicha2(int x);
  void cerrarEditarTextosFicha2();
  void abrirEditarTextosFicha3(int x);
  void cerrarEditarTextosFicha3();
  void abrirEditarTextosFicha41(int x);
  void cerrarEditarTextosFicha41();
  void cancelarEditarTextos();
  void cancelarEditarTextosFicha2();
  void cancelarEditarTextosFicha3();
  void cancelarEditarTextosFicha41();

  void guardarIFDFicha1();
  void guardarIfdFicha2();
  void guardarIFDFicha41();

 private:
  void registerHandlers();
  void open(const Editor& editor, int x);
  void confirm(const Editor& editor);
  void cancel(const Editor& editor);
  // The label position the editor works on, or -1 (reported) when the page has none there.
  int position(const Editor& editor, int x);

  GameManager& gm_;
};

}  // namespace driftlog
