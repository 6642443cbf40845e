// The long-text editors of pages 1, 2, 3 and 4.1, and the page save handlers.

#include "sheet/text_editors.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "sample_sheet.h"
#include "support/harness.h"

namespace driftlog {
namespace {

using testing::fileLines;
using testing::Harness;

struct EditorCase {
  const char* open;
  const char* confirm;
  const char* cancel;
  const char* editor;
  const char* page;
  int button;  // the position the edit button passes
  int label;   // the label the editor works on
};

const EditorCase kEditors[] = {
    {"editarPersonalData", "cerrarEditarTextos", "cancelarEditarTextos", "canvasEditarFicha1",
     "canvasFicha1", 162, 162},
    {"editarPersonalData", "cerrarEditarTextos", "cancelarEditarTextos", "canvasEditarFicha1",
     "canvasFicha1", 8, 8},
    // The page-2 editor always edits the page's one free text.
    {"abrirEditarTextosFicha2", "cerrarEditarTextosFicha2", "cancelarEditarTextosFicha2",
     "canvasEditarFicha2", "canvasFicha2", 3, 115},
    {"abrirEditarTextosFicha3", "cerrarEditarTextosFicha3", "cancelarEditarTextosFicha3",
     "canvasEditarFicha3", "canvasFicha3", 302, 302},
    {"abrirEditarTextosFicha41", "cerrarEditarTextosFicha41", "cancelarEditarTextosFicha41",
     "canvasEditarFicha41", "canvasFicha41", 52, 52},
};

class Editors : public ::testing::Test {
 protected:
  void SetUp() override { testing::openSampleAnn(h); }

  void showPageOf(const EditorCase& c) {
    const std::string page = c.page;
    if (page == "canvasFicha41") {
      h.send("menuInferior", 4);
      h.send("menuFicha4", 1);
    } else {
      h.send("menuInferior", page.back() - '0');
    }
  }

  Harness h;
};

TEST_F(Editors, ConfirmWritesBackShowsBothLinesAndSaves) {
  for (const EditorCase& c : kEditors) {
    SCOPED_TRACE(c.open);
    showPageOf(c);
    const std::string before = h.text(c.page, c.label);
    h.send(c.open, c.button);
    EXPECT_TRUE(h.shown(c.editor));
    EXPECT_EQ(h.input(c.editor, 0).text(), before);
    EXPECT_EQ(h.gm().state().auxInt, c.button);

    const std::string typed = std::string(c.page) + " first\nsecond";
    h.input(c.editor, 0).setText(typed);
    h.send(c.confirm);
    EXPECT_FALSE(h.shown(c.editor));
    EXPECT_TRUE(h.shown(c.page)) << "the page stays shown";
    EXPECT_EQ(h.text(c.page, c.label), typed);
    const std::vector<std::string> saved = fileLines(h.dir().read("Ann.data"));
    EXPECT_NE(std::find(saved.begin(), saved.end(), std::string(c.page) + " first~second"),
              saved.end());
  }
}

TEST_F(Editors, CancelWritesNothingBack) {
  for (const EditorCase& c : kEditors) {
    SCOPED_TRACE(c.open);
    showPageOf(c);
    const std::string before = h.text(c.page, c.label);
    const std::string file = h.dir().read("Ann.data");
    h.send(c.open, c.button);
    h.input(c.editor, 0).setText("thrown away");
    h.send(c.cancel);
    EXPECT_FALSE(h.shown(c.editor));
    EXPECT_EQ(h.text(c.page, c.label), before);
    EXPECT_EQ(h.dir().read("Ann.data"), file);
  }
}

TEST_F(Editors, APositionThePageLacksIsReportedAndChangesNothing) {
  const std::string file = h.dir().read("Ann.data");
  h.send("editarPersonalData", 100000);
  EXPECT_TRUE(h.shown("canvasMensaje"));
  EXPECT_FALSE(h.shown("canvasEditarFicha1"));
  h.send("abrirEditarTextosFicha3", -1);
  EXPECT_FALSE(h.shown("canvasEditarFicha3"));
  EXPECT_EQ(h.dir().read("Ann.data"), file);
}

TEST_F(Editors, ThePageSaveHandlersWriteTheFile) {
  for (const char* save : {"guardarIFDFicha1", "guardarIfdFicha2", "guardarIFDFicha41"}) {
    h.input("canvasFicha1", 0).setText(save);
    h.send(save);
    const std::vector<std::string> saved = fileLines(h.dir().read("Ann.data"));
    EXPECT_NE(std::find(saved.begin(), saved.end(), save), saved.end()) << save;
  }
}

}  // namespace
}  // namespace driftlog
