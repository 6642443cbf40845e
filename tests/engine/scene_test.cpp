// The field lists the system addresses sheets by (panel, kind, position), and the rows
// made from templates under list parents.

#include "engine/scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/layout_loader.h"

namespace driftlog::engine {
namespace {

// Checks that a Scene lists the fields of a panel or row in layout order and keeps those lists
// right while rows come and go. Tests load a layout from JSON, add rows under its list parents
// with createRow and read them back through fields, rows and findRow. A new row starts without
// children of its own and points at a kept row through childSource; reading its fields makes the
// children and sets childSource to null. Several tests therefore run the same operation on rows in
// both states. Element references held by a test are usable only until their row is removed.
Status loadJson(Scene& scene, std::string_view text) {
  return loadLayouts(scene, {ContentFile{"layouts/test.json", text.data(), text.size()}});
}

// A page with every kind of field, a hidden nested panel, and a list parent between the
// page's own fields and a closing label.
constexpr std::string_view kSheet = R"({
  "templates": [
    { "template": "characterRow", "tag": "character", "children": [
      { "label": "", "id": "name" },
      { "column": [ { "input": "", "id": "note", "placeholder": "Note" } ] },
      { "button": "Open", "id": "open" }
    ] },
    { "template": "droneRow", "tag": "drone", "children": [
      { "label": "", "id": "name" },
      { "toggle": "Active", "id": "active" }
    ] }
  ],
  "panels": [
    { "panel": "sheet", "children": [
      { "label": "Title", "id": "title" },
      { "input": "Ann", "id": "who", "placeholder": "Name" },
      { "row": [
        { "toggle": "Trained", "id": "trained" },
        { "grid": [ { "dropdown": "Class", "id": "class", "options": ["A", "B"] } ], "columns": 2 }
      ] },
      { "panel": "inner", "visible": false, "children": [
        { "label": "Hidden", "id": "hidden" },
        { "input": "", "id": "secret", "placeholder": "Secret" },
        { "button": "Inner", "id": "innerButton" }
      ] },
      { "button": "Roll", "id": "roll" },
      { "scroll": [ { "list": "sheets", "template": "characterRow" } ] },
      { "label": "Footer", "id": "footer" }
    ] },
    { "panel": "other", "children": [
      { "list": "otherSheets", "template": "droneRow" }
    ] }
  ]
})";

// "row/id" for a field on a row, "id" otherwise; a label entry for an input's placeholder
// ends in ":placeholder".
std::string describe(const Element& e) {
  // The row's name is read at the time of the call, so after a rename from Ann to Ada the same
  // field prints as "Ada/open".
  const Element* row = e.enclosing(ElementKind::Row);
  return row == nullptr ? e.name() : row->name() + "/" + e.name();
}

std::vector<std::string> describe(const std::vector<Element*>& elements) {
  std::vector<std::string> out;
  for (const Element* e : elements) out.push_back(describe(*e));
  return out;
}

// An input gives two entries, first its placeholder and then its text, so `who` comes out as
// "who:placeholder" followed by "who".
std::vector<std::string> describe(const std::vector<LabelRef>& labels) {
  std::vector<std::string> out;
  for (const LabelRef& label : labels) {
    out.push_back(describe(*label.element) +
                  (label.part == LabelRef::Part::Placeholder ? ":placeholder" : ""));
  }
  return out;
}

using Names = std::vector<std::string>;

// Loads kSheet afresh for each test and keeps its two list parents at hand: `list` makes
// characterRow rows by default, `otherList` droneRow rows.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Status loaded = loadJson(scene, kSheet);
    ASSERT_TRUE(loaded.isOk()) << loaded.message();
    list = scene.listParent("sheets");
    otherList = scene.listParent("otherSheets");
    // Tests dereference both pointers unchecked; a fatal failure here keeps the test body from
    // running.
    ASSERT_NE(list, nullptr);
    ASSERT_NE(otherList, nullptr);
  }

  // Leaving templateName empty makes createRow use the list parent's own template; naming one
  // overrides it, as with a droneRow under `list`.
  Element& addRow(Element& parent, const std::string& name, std::string_view templateName = {}) {
    Result<Element*> row = scene.createRow(parent, name, templateName);
    // A fatal ASSERT needs a function that returns void, so a failed creation is recorded with
    // EXPECT.
    EXPECT_TRUE(row.isOk()) << (row.isOk() ? "" : row.message());
    return *row.value();
  }

  Names rowNames(const Element& parent) {
    Names names;
    for (const Element* row : scene.rows(parent)) names.push_back(row->name());
    return names;
  }

  Scene scene;
  Element* list = nullptr;
  Element* otherList = nullptr;
};

TEST_F(SceneTest, PanelListsWalkTheWholeSubtreeInLayoutOrder) {
  const FieldLists& f = scene.fields("sheet");
  // `secret` belongs to the hidden nested panel and is listed all the same: visibility does not
  // take a field out of the lists.
  EXPECT_EQ(describe(f.inputs), (Names{"who", "secret"}));
  EXPECT_EQ(describe(f.toggles), (Names{"trained"}));
  EXPECT_EQ(describe(f.dropdowns), (Names{"class"}));
  EXPECT_EQ(describe(f.buttons), (Names{"innerButton", "roll"}));
  // Toggles, dropdowns, buttons and inputs give label entries too, in the same walk. The two
  // inputs give two entries each and the other seven fields one each, so 2 * 2 + 7 = 11.
  EXPECT_EQ(describe(f.labels),
            (Names{"title", "who:placeholder", "who", "trained", "class", "hidden",
                   "secret:placeholder", "secret", "innerButton", "roll", "footer"}));
  EXPECT_EQ(f.count(FieldKind::Text), 11u);
  EXPECT_EQ(f.count(FieldKind::Input), 2u);
  EXPECT_EQ(f.count(FieldKind::Toggle), 1u);
  EXPECT_EQ(f.count(FieldKind::Dropdown), 1u);
  EXPECT_EQ(f.count(FieldKind::Button), 2u);
}

TEST_F(SceneTest, NestedPanelHasItsOwnListsAndIsFoundByName) {
  // A panel nested in another is found by its own name, and its lists hold just its subtree,
  // though the same fields also appear in the lists of `sheet`.
  Element* inner = scene.panel("inner");
  ASSERT_NE(inner, nullptr);
  EXPECT_FALSE(inner->shown());
  const FieldLists& f = scene.fields("inner");
  EXPECT_EQ(describe(f.inputs), (Names{"secret"}));
  EXPECT_EQ(describe(f.buttons), (Names{"innerButton"}));
  EXPECT_EQ(describe(f.labels), (Names{"hidden", "secret:placeholder", "secret", "innerButton"}));
  EXPECT_TRUE(f.toggles.empty());
}

TEST_F(SceneTest, LabelEntriesOfAnInputReachItsPlaceholderAndItsText) {
  const FieldLists& f = scene.fields("sheet");
  // Index 0 is the title, 1 and 2 are the placeholder and text of `who`, and 3 is the toggle after
  // it.
  EXPECT_EQ(f.labels[1].text(), "Name");
  EXPECT_EQ(f.labels[2].text(), "Ann");
  // A LabelRef refers to the live element, so a write through it changes the input itself, and the
  // part decides whether the placeholder or the text is set.
  f.labels[1].setText("Full name");
  f.labels[2].setText("Bea");
  EXPECT_EQ(f.inputs[0]->placeholder(), "Full name");
  EXPECT_EQ(f.inputs[0]->text(), "Bea");
  EXPECT_EQ(f.labels[3].text(), "Trained");
}

TEST_F(SceneTest, RowsSitAtTheirListParentsPlaceAndTheFollowingLabelStaysLast) {
  // The list parent lies between `roll` and `footer`, so row entries go in there and push the
  // footer back. Each characterRow adds four label entries: the footer is at index 10 without rows
  // and at 18 with Ann and Bob. Fields before the list keep their index.
  addRow(*list, "Ann");
  addRow(*list, "Bob");
  const FieldLists& f = scene.fields("sheet");
  EXPECT_EQ(describe(f.inputs), (Names{"who", "secret", "Ann/note", "Bob/note"}));
  EXPECT_EQ(describe(f.buttons), (Names{"innerButton", "roll", "Ann/open", "Bob/open"}));
  EXPECT_EQ(
      describe(f.labels),
      (Names{"title", "who:placeholder", "who", "trained", "class", "hidden", "secret:placeholder",
             "secret", "innerButton", "roll", "Ann/name", "Ann/note:placeholder", "Ann/note",
             "Ann/open", "Bob/name", "Bob/note:placeholder", "Bob/note", "Bob/open", "footer"}));
}

TEST_F(SceneTest, ListsFollowRowsBeingAddedAndRemoved) {
  // Read first so the lists are cached before every change.
  EXPECT_EQ(scene.fields("sheet").inputs.size(), 2u);
  Element& ann = addRow(*list, "Ann");
  EXPECT_EQ(describe(scene.fields("sheet").inputs), (Names{"who", "secret", "Ann/note"}));
  // Reading Ann's own lists caches them as well, so removing her has to drop these along with the
  // sheet's.
  EXPECT_EQ(describe(scene.fields(ann).inputs), (Names{"Ann/note"}));
  Element& bob = addRow(*list, "Bob");
  EXPECT_EQ(describe(scene.fields("sheet").inputs),
            (Names{"who", "secret", "Ann/note", "Bob/note"}));

  scene.removeRow(ann);
  EXPECT_EQ(describe(scene.fields("sheet").inputs), (Names{"who", "secret", "Bob/note"}));
  // Removing the row in front takes its four entries out and leaves the footer at the end.
  EXPECT_EQ(scene.fields("sheet").labels.back().element->name(), "footer");

  scene.removeRow(bob);
  EXPECT_EQ(describe(scene.fields("sheet").inputs), (Names{"who", "secret"}));

  // A new row may live where a removed one did; its lists must be its own.
  Element& cy = addRow(*list, "Cy");
  EXPECT_EQ(describe(scene.fields(cy).labels),
            (Names{"Cy/name", "Cy/note:placeholder", "Cy/note", "Cy/open"}));
}

TEST_F(SceneTest, GenerationMovesOnEveryRowChangeOnly) {
  const std::uint64_t start = scene.generation();
  // Reading builds and caches the lists, which must not count as a change.
  scene.fields("sheet");
  EXPECT_EQ(scene.generation(), start);
  Element& ann = addRow(*list, "Ann");
  // The checks ask for a larger number and not for exactly one more, so code that compares
  // generations should test for a difference, not for a step of one.
  EXPECT_GT(scene.generation(), start);
  const std::uint64_t afterAdd = scene.generation();
  scene.removeRow(ann);
  EXPECT_GT(scene.generation(), afterAdd);
}

TEST_F(SceneTest, ARowHasItsOwnListsAndCopiesOfTheTemplatesFields) {
  Element& ann = addRow(*list, "Ann");
  Element& bob = addRow(*list, "Bob");
  EXPECT_EQ(ann.kind(), ElementKind::Row);
  EXPECT_EQ(ann.tag(), "character");
  EXPECT_EQ(ann.templateName(), "characterRow");
  // The parent is the list parent itself, not the scroll around it.
  EXPECT_EQ(ann.parent(), list);

  const FieldLists& f = scene.fields(ann);
  EXPECT_EQ(describe(f.labels),
            (Names{"Ann/name", "Ann/note:placeholder", "Ann/note", "Ann/open"}));
  EXPECT_EQ(describe(f.inputs), (Names{"Ann/note"}));
  EXPECT_EQ(describe(f.buttons), (Names{"Ann/open"}));

  // Both rows came from one template, so a write that reached shared data would show up in Bob or
  // in the template's first child, its name label.
  f.labels[0].setText("Ann");
  f.inputs[0]->setText("brave");
  EXPECT_EQ(scene.fields(bob).labels[0].text(), "");
  EXPECT_EQ(scene.fields(bob).inputs[0]->text(), "");
  EXPECT_EQ(scene.rowTemplate("characterRow")->children()[0]->text(), "");
}

// Rows share what their elements hold from the template until one changes it.
TEST_F(SceneTest, AChangeToOneRowReachesNoOtherRowNorTheTemplate) {
  Element& ann = addRow(*list, "Ann");
  Element& bob = addRow(*list, "Bob");
  // Tag and role sit on the row itself, while placeholder, visibility, binding and text sit on its
  // children, so both levels are checked for sharing.
  ann.setTag("ship");
  ann.setRole("accent");
  Element& annNote = *scene.fields(ann).inputs[0];
  annNote.setPlaceholder("Ann's note");
  annNote.setVisible(false);
  scene.fields(ann).buttons[0]->setOnActivate(Binding{Binding::Kind::Call, "abrir", 2, "", ""});
  scene.fields(ann).buttons[0]->setText("Close");

  // Bob was made before the changes and Cy after them: Bob shows a write that leaked to an
  // existing row, Cy one that leaked to the source that later rows copy.
  Element& cy = addRow(*list, "Cy");
  for (Element* row : {&bob, &cy}) {
    EXPECT_EQ(row->tag(), "character");
    EXPECT_EQ(row->role(), "");
    EXPECT_EQ(row->templateName(), "characterRow");
    const FieldLists& f = scene.fields(*row);
    EXPECT_EQ(f.inputs[0]->placeholder(), "Note");
    EXPECT_TRUE(f.inputs[0]->visible());
    EXPECT_EQ(f.buttons[0]->text(), "Open");
    EXPECT_FALSE(f.buttons[0]->onActivate().bound());
  }
  // The search goes by the tag the row has now, so Ann no longer answers to the tag of her
  // template.
  EXPECT_EQ(scene.findRow(*list, "Ann", "character"), nullptr);
  EXPECT_EQ(scene.findRow(*list, "Ann", "ship"), &ann);
  // collectFields walks the template element directly, without the lists the scene caches.
  const FieldLists template_ = collectFields(*scene.rowTemplate("characterRow"));
  EXPECT_EQ(template_.inputs[0]->placeholder(), "Note");
  EXPECT_EQ(template_.buttons[0]->text(), "Open");
  EXPECT_FALSE(template_.buttons[0]->onActivate().bound());
}

TEST_F(SceneTest, LabelAtFindsEachEntryOfTheLabelListAndNothingPastIt) {
  addRow(*list, "Ann");
  Element& bob = addRow(*list, "Bob");
  // The roots cover a panel with rows under it, a nested panel and a single row. labelAt must
  // count as the label list does, with an input taking two places, or an index would reach a
  // different field depending on which of the two is used.
  for (const Element* root : {scene.panel("sheet"), scene.panel("inner"), &bob}) {
    const std::vector<LabelRef>& labels = scene.fields(*root).labels;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const std::optional<LabelRef> found = labelAt(*root, i);
      ASSERT_TRUE(found.has_value()) << root->name() << " " << i;
      EXPECT_EQ(found->element, labels[i].element) << root->name() << " " << i;
      EXPECT_EQ(found->part, labels[i].part) << root->name() << " " << i;
    }
    // An index equal to the size is the first one past the end.
    EXPECT_FALSE(labelAt(*root, labels.size()).has_value()) << root->name();
  }
  // `other` holds nothing but an empty list parent, so even index 0 finds no entry.
  EXPECT_FALSE(labelAt(*scene.panel("other"), 0).has_value());
}

// A row copies its children from the template's kept row when they are first read; texts
// set before that must read as if they had been set on children made at once.
TEST_F(SceneTest, ARowsTextsSetBeforeItsChildrenAreMadeReadAsIfSetAfter) {
  Element& ann = addRow(*list, "Ann");
  Element& bob = addRow(*list, "Bob");
  // A non-null childSource means that Ann's children are not made yet.
  EXPECT_NE(ann.childSource(), nullptr);
  EXPECT_TRUE(setLabelAt(ann, 0, "Ann"));
  // A second text for the same entry replaces the first.
  EXPECT_TRUE(setLabelAt(ann, 0, "Ann Two"));
  // Entry 2 is the text of the input `note`; its line break reads back as a space, and that has to
  // hold for a text set this early too.
  EXPECT_TRUE(setLabelAt(ann, 2, "line\nbreak"));
  // The row has entries 0 to 3, so 4 is refused; the range is known without making the children,
  // as the next check shows.
  EXPECT_FALSE(setLabelAt(ann, 4, "past the end"));
  EXPECT_NE(ann.childSource(), nullptr);
  // A placeholder has no later text: setting it makes the children.
  EXPECT_TRUE(setLabelAt(bob, 1, "Bob's note"));
  EXPECT_EQ(bob.childSource(), nullptr);
  EXPECT_TRUE(setLabelAt(bob, 0, "Bob"));
  EXPECT_FALSE(setLabelAt(bob, 4, "past the end"));

  // Reading the fields makes the children, so the first call for a row ends its unmade state.
  const auto texts = [&](const Element& row) {
    Names out;
    for (const LabelRef& label : scene.fields(row).labels) out.push_back(label.text());
    return out;
  };
  EXPECT_EQ(texts(ann), (Names{"Ann Two", "Note", "line break", "Open"}));
  EXPECT_EQ(ann.childSource(), nullptr);
  EXPECT_EQ(texts(bob), (Names{"Bob", "Bob's note", "", "Open"}));
  // Made children must point at Ann and not at the kept row they were copied from, since enclosing
  // has to lead from a field to its own row.
  for (const auto& child : ann.children()) EXPECT_EQ(child->parent(), &ann);
  EXPECT_EQ(describe(scene.fields(ann).inputs), (Names{"Ann/note"}));

  // Neither the template nor the kept row the next rows copy took any of it.
  Element& cy = addRow(*list, "Cy");
  EXPECT_EQ(texts(cy), (Names{"", "Note", "", "Open"}));
  EXPECT_EQ(collectFields(*scene.rowTemplate("characterRow")).labels[0].text(), "");

  // A copy of a row not made yet takes its later texts and nothing of it afterwards.
  Element& dot = addRow(*list, "Dot");
  setLabelAt(dot, 0, "Dot");
  // The clone is taken while Dot's children are unmade but one text is already set, so it must
  // carry "Dot" along. The text set next belongs to the original alone.
  std::unique_ptr<Element> copy = dot.clone();
  setLabelAt(dot, 0, "Dot Two");
  EXPECT_EQ(texts(*copy), (Names{"Dot", "Note", "", "Open"}));
  EXPECT_EQ(texts(dot), (Names{"Dot Two", "Note", "", "Open"}));
}

// Finding, renaming, hiding and removing rows works alike on rows whose children are made
// and on rows whose children are not, and does not make them.
TEST_F(SceneTest, RowsAreFoundRenamedHiddenAndRemovedMadeOrNot) {
  Element& ann = addRow(*list, "Ann");
  Element& bob = addRow(*list, "Bob");
  Element& dot = addRow(*list, "Dot", "droneRow");
  Element& eve = addRow(*otherList, "Eve");
  // This makes Bob's children, while Ann, Dot and Eve stay unmade, so the steps below meet both
  // states.
  scene.fields(bob);
  const Element& sheet = *scene.panel("sheet");

  EXPECT_EQ(scene.findRow(sheet, "Bob"), &bob);
  EXPECT_EQ(scene.findRow(sheet, "Dot", "drone"), &dot);
  EXPECT_EQ(scene.findRow(sheet, "Zed"), nullptr);
  // The search for Zed matched nothing and so had to pass these rows as well, yet it left them
  // unmade.
  EXPECT_NE(ann.childSource(), nullptr);
  EXPECT_NE(dot.childSource(), nullptr);

  // Ann is renamed before her children are made and Bob after; both must be found by the new name
  // and no longer by the old.
  ann.setName("Ada");
  bob.setName("Ben");
  EXPECT_EQ(scene.findRow(sheet, "Ada"), &ann);
  EXPECT_EQ(scene.findRow(sheet, "Ben"), &bob);
  EXPECT_EQ(scene.findRow(sheet, "Ann"), nullptr);
  EXPECT_EQ(describe(scene.fields(ann).buttons), (Names{"Ada/open"}));

  dot.setVisible(false);
  bob.setVisible(false);
  // shown on a field also depends on the row around it. Dot was hidden before this read makes his
  // children, Bob after his were made.
  EXPECT_FALSE(scene.fields(dot).toggles[0]->shown());
  EXPECT_FALSE(scene.fields(bob).inputs[0]->shown());
  EXPECT_TRUE(scene.fields(ann).inputs[0]->shown());

  EXPECT_NE(eve.childSource(), nullptr);
  // Eve is a drone row too.
  scene.removeRowsTagged("drone");
  scene.removeRow(bob);
  // Dot and Eve went by their tag and Bob by reference, so Ann is left, under her new name.
  EXPECT_EQ(rowNames(*list), (Names{"Ada"}));
  EXPECT_EQ(rowNames(*otherList), Names{});
  EXPECT_EQ(describe(scene.fields("sheet").inputs), (Names{"who", "secret", "Ada/note"}));
  // Fay is still unmade when removeRows clears the whole list parent.
  const Element& fay = addRow(*otherList, "Fay");
  EXPECT_NE(fay.childSource(), nullptr);
  scene.removeRows(*otherList);
  EXPECT_EQ(rowNames(*otherList), Names{});
}

// The kept row holds no rows, but a made row may: rows in its own lists are found.
TEST(Scene, RowsInsideAMadeRowAreFound) {
  Scene scene;
  ASSERT_TRUE(loadJson(scene, R"({
    "templates": [
      { "template": "group", "tag": "group", "children": [ { "list": "members", "template": "member" } ] },
      { "template": "member", "tag": "member", "children": [ { "label": "", "id": "name" } ] }
    ],
    "panels": [ { "panel": "home", "children": [ { "list": "groups", "template": "group" } ] } ]
  })")
                  .isOk());
  Element& groups = *scene.listParent("groups");
  Element& crew = *scene.createRow(groups, "Crew").value();
  Element& idle = *scene.createRow(groups, "Idle").value();
  // Reading the children makes them, and the first is Crew's own `members` list. It is reached
  // through the row because each group row brings a list of that name; Idle's is not made yet.
  Element& members = *crew.children()[0];
  Element& ann = *scene.createRow(members, "Ann").value();

  // The search goes down from home through `groups` and Crew into Crew's own list, so nested rows
  // are found from the outermost panel.
  EXPECT_EQ(scene.findRow(*scene.panel("home"), "Ann"), &ann);
  // An unmade row can be passed over because the kept row it copies holds no rows.
  EXPECT_NE(idle.childSource(), nullptr);
  // Removal by tag reaches the nested list as well, while the two group rows around it stay.
  scene.removeRowsTagged("member");
  EXPECT_TRUE(scene.rows(members).empty());
  EXPECT_EQ(scene.rows(groups).size(), 2u);
}

TEST_F(SceneTest, RowsAreFoundByNameAndByNameAndTag) {
  Element& characterNova = addRow(*list, "Nova");
  Element& droneNova = addRow(*list, "Nova", "droneRow");
  Element& zed = addRow(*otherList, "Zed");
  EXPECT_EQ(droneNova.tag(), "drone");

  Element& sheet = *scene.panel("sheet");
  // Without a tag the first match in row order wins, here the character Nova, which was added
  // before the drone.
  EXPECT_EQ(scene.findRow(sheet, "Nova"), &characterNova);
  EXPECT_EQ(scene.findRow(sheet, "Nova", "character"), &characterNova);
  EXPECT_EQ(scene.findRow(sheet, "Nova", "drone"), &droneNova);
  // The search may start at a list parent as well as at a panel.
  EXPECT_EQ(scene.findRow(*list, "Nova", "drone"), &droneNova);
  EXPECT_EQ(scene.findRow(sheet, "Nova", "ship"), nullptr);
  EXPECT_EQ(scene.findRow(sheet, "nova"), nullptr);
  // The search stays under the element it is given: Zed sits under `other`, so the sheet does not
  // find him.
  EXPECT_EQ(scene.findRow(sheet, "Zed"), nullptr);
  EXPECT_EQ(scene.findRow(*scene.panel("other"), "Zed"), &zed);
}

TEST_F(SceneTest, RowsAreRemovedOneByOneAllOfAParentOrAllOfATag) {
  addRow(*list, "Ann");
  Element& bob = addRow(*list, "Bob");
  addRow(*list, "Cy");
  addRow(*list, "Dot", "droneRow");
  addRow(*otherList, "Eve");
  // Fay gets the character template in a list that makes drones by default, so removal by tag has
  // to go by the row and not by its list.
  addRow(*otherList, "Fay", "characterRow");

  scene.removeRow(bob);
  EXPECT_EQ(rowNames(*list), (Names{"Ann", "Cy", "Dot"}));

  // One call works across both lists: Dot leaves the first and Eve the second.
  scene.removeRowsTagged("drone");
  EXPECT_EQ(rowNames(*list), (Names{"Ann", "Cy"}));
  EXPECT_EQ(rowNames(*otherList), (Names{"Fay"}));
  EXPECT_EQ(describe(scene.fields("other").toggles), Names{});

  scene.removeRows(*list);
  EXPECT_EQ(rowNames(*list), Names{});
  EXPECT_EQ(rowNames(*otherList), (Names{"Fay"}));
  EXPECT_EQ(describe(scene.fields("sheet").inputs), (Names{"who", "secret"}));
}

TEST_F(SceneTest, RemovingSomethingThatIsNotARowDoesNothing) {
  // The title is a plain label in the panel. removeRow must leave it in place and keep the
  // generation as it was, since nothing about the rows has changed.
  Element& title = *scene.fields("sheet").labels[0].element;
  const std::uint64_t before = scene.generation();
  scene.removeRow(title);
  EXPECT_EQ(scene.fields("sheet").labels[0].element, &title);
  EXPECT_EQ(scene.generation(), before);
}

TEST_F(SceneTest, CreatingARowIsRefusedWithoutAListParentOrATemplate) {
  // The name would be fine; the refusal comes from the panel, because rows can be created only
  // under a list parent.
  Result<Element*> underPanel = scene.createRow(*scene.panel("sheet"), "Ann");
  ASSERT_FALSE(underPanel.isOk());
  EXPECT_NE(underPanel.message().find("list parent"), std::string::npos);

  // kSheet has no template of this name. The refusal names it and leaves the list empty.
  Result<Element*> noTemplate = scene.createRow(*list, "Ann", "shipRow");
  ASSERT_FALSE(noTemplate.isOk());
  EXPECT_NE(noTemplate.message().find("shipRow"), std::string::npos);
  EXPECT_TRUE(scene.rows(*list).empty());
}

// The panel comes back without a parent; the caller passes its ownership on to addPanel or to
// another panel's addChild.
std::unique_ptr<Element> panelNamed(const std::string& name) {
  auto panel = std::make_unique<Element>(ElementKind::Panel);
  panel->setName(name);
  return panel;
}

TEST(Scene, TwoPanelsOrListParentsWithOneNameAreRefused) {
  Scene scene;
  ASSERT_TRUE(scene.addPanel(panelNamed("home")).isOk());
  Status again = scene.addPanel(panelNamed("home"));
  ASSERT_FALSE(again.isOk());
  EXPECT_NE(again.message().find("home"), std::string::npos);

  auto withList = panelNamed("roster");
  auto list = std::make_unique<Element>(ElementKind::ListParent);
  list->setName("rows");
  withList->addChild(std::move(list));
  ASSERT_TRUE(scene.addPanel(std::move(withList)).isOk());
  // The panel names differ, so the refusal comes from the list name alone: list parents share one
  // set of names across the scene, not one per panel.
  auto secondList = panelNamed("roster2");
  auto sameName = std::make_unique<Element>(ElementKind::ListParent);
  sameName->setName("rows");
  secondList->addChild(std::move(sameName));
  Status listAgain = scene.addPanel(std::move(secondList));
  ASSERT_FALSE(listAgain.isOk());
  EXPECT_NE(listAgain.message().find("rows"), std::string::npos);

  // Only a panel can be added at the top level.
  EXPECT_FALSE(scene.addPanel(std::make_unique<Element>(ElementKind::Label)).isOk());
}

// A panel refused for a name clash deep inside it must leave none of its names behind:
// they would point at the panel that addPanel then destroys.
TEST(Scene, RefusedPanelLeavesNoDanglingName) {
  Scene scene;
  ASSERT_TRUE(scene.addPanel(panelNamed("home")).isOk());
  auto outer = panelNamed("editor");
  // "editor" is a free name and the clash sits in its child, so the outer name must not stay
  // registered once the inner one is refused.
  outer->addChild(panelNamed("home"));
  ASSERT_FALSE(scene.addPanel(std::move(outer)).isOk());
  EXPECT_EQ(scene.panels().size(), 1u);
  EXPECT_EQ(scene.panel("editor"), nullptr);
  // The name still leads to the panel added first, not to the refused one nested in `editor`.
  EXPECT_EQ(scene.panel("home"), scene.panels().front().get());
}

}  // namespace
}  // namespace driftlog::engine
