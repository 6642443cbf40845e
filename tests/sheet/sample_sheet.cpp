#include "sample_sheet.h"

#include "lists/item_list.h"

namespace driftlog::testing {
namespace {

void addInputs(std::vector<std::string>& out, std::string_view panel, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) out.push_back(sampleInput(panel, i));
}

void addInputs(Harness& h, std::vector<std::string>& out, std::string_view panel) {
  addInputs(out, panel, h.scene().fields(panel).inputs.size());
}

void addToggles(Harness& h, std::vector<std::string>& out, std::string_view panel) {
  for (std::size_t i = 0; i < h.scene().fields(panel).toggles.size(); ++i) {
    out.push_back(i % 3 == 1 ? "True" : "False");
  }
}

void addLabels(std::vector<std::string>& out, std::string_view panel,
               std::initializer_list<int> positions) {
  for (int p : positions) {
    out.push_back(std::string(panel) + " text " + std::to_string(p) + "~second line");
  }
}

void addList(std::vector<std::string>& out, ListId id, std::size_t rows) {
  const ListSpec& facts = listSpec(id);
  out.push_back(std::to_string(rows));
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t p = 0; p < facts.recordLength; ++p) {
      out.push_back(sampleValue(facts.rowPrefix, r, p));
    }
  }
}

}  // namespace

std::string sampleInput(std::string_view panel, std::size_t index) {
  return std::string(panel) + " input " + std::to_string(index);
}

std::string sampleValue(std::string_view prefix, std::size_t row, std::size_t position) {
  return std::string(prefix) + std::to_string(row) + " value " + std::to_string(position);
}

std::vector<std::string> SampleSheet::lines(Harness& h) const {
  std::vector<std::string> out;
  out.push_back(version);
  const int levels = version == "0.1" ? 10 : 12;
  for (int c = 0; c < levels; ++c) out.push_back(std::to_string(c % 3));
  for (const char* n : {"3", "7", "20", "14", "7", "-1", "4", "1", "2"}) out.push_back(n);
  addInputs(h, out, "canvasFicha1");
  addLabels(out, "canvasFicha1", {8, 24});
  for (int p = 32; p <= 152; ++p) out.push_back("cell " + std::to_string(p));
  addLabels(out, "canvasFicha1", {160, 162, 164});
  for (const char* a : {"10", "16", "14", "8", "12", "11"}) out.push_back(a);
  addInputs(h, out, "canvasFicha2");
  addLabels(out, "canvasFicha2", {115});
  addToggles(h, out, "canvasFicha2");
  addInputs(h, out, "canvasFicha3");
  addLabels(out, "canvasFicha3", {241, 249, 253, 261, 265, 273, 277, 285, 289, 297, 302});
  addToggles(h, out, "canvasFicha3");
  addInputs(h, out, "canvasFicha41");
  addLabels(out, "canvasFicha41", {50, 52, 82});
  addList(out, ListId::UpgradeArmor, rows);
  addInputs(out, "canvasFicha42", 3);
  addList(out, ListId::Arma, rows);
  addInputs(h, out, "canvasFicha43");
  for (ListId id : {ListId::Cantrip, ListId::Spell1, ListId::Spell2, ListId::Spell3, ListId::Spell4,
                    ListId::Spell5, ListId::Spell6}) {
    addList(out, id, rows);
  }
  addInputs(h, out, "canvasFicha51");
  for (ListId id : {ListId::Equipo, ListId::Aumento, ListId::Nota}) addList(out, id, rows);
  return out;
}

std::string fileText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::vector<std::string> fileLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

void openSampleAnn(Harness& h) {
  h.dir().write("info.data", "True\nAnn\n");
  h.start();
  h.dir().write("Ann.data", fileText(SampleSheet{}.lines(h)));
  h.send("abrirFicha", std::string("Ann"));
}

}  // namespace driftlog::testing
