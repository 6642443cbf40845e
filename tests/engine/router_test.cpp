// Named messages reach the handler registered under the name with the argument it takes;
// anything else is refused with a Status, and row relays send the name of their row.

#include "engine/router.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/layout_loader.h"
#include "engine/scene.h"

namespace driftlog::engine {
namespace {

// Exercises Router first with messages sent by name and then with the bindings of buttons in a
// loaded scene. The handlers append a line to `calls`, so a test reads there which handler ran, in
// what order and with what argument. RouterTriggerTest adds a relay and two rows; trigger takes a
// button with its binding, and for a relay sends the name of the row around the button. A refusal
// has to show twice, as a failed Status and as nothing added to `calls`.
class RouterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    router.reg("salir", [this] { calls.push_back("salir"); });
    router.reg("lanzarAtaque",
               [this](int x) { calls.push_back("lanzarAtaque " + std::to_string(x)); });
    router.reg("abrirFicha",
               [this](const std::string& name) { calls.push_back("abrirFicha " + name); });
  }

  Router router;
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(RouterTest, DeliversEachArgumentKindToItsHandler) {
  EXPECT_TRUE(router.send("salir").isOk());
  EXPECT_TRUE(router.send("lanzarAtaque", 9).isOk());
  EXPECT_TRUE(router.send("lanzarAtaque", -2).isOk());
  EXPECT_TRUE(router.send("abrirFicha", std::string("Ann")).isOk());
  // An empty string still counts as a string argument, unlike no argument, so the handler runs and
  // records nothing after the space.
  EXPECT_TRUE(router.send("abrirFicha", std::string()).isOk());
  EXPECT_EQ(calls,
            (Calls{"salir", "lanzarAtaque 9", "lanzarAtaque -2", "abrirFicha Ann", "abrirFicha "}));
  EXPECT_TRUE(router.knows("salir"));
  // Message names are matched with case.
  EXPECT_FALSE(router.knows("Salir"));
}

TEST_F(RouterTest, UnknownMessageIsRefused) {
  Status s = router.send("abrirNave", std::string("Sunrise"));
  ASSERT_FALSE(s.isOk());
  EXPECT_NE(s.message().find("abrirNave"), std::string::npos) << s.message();
  EXPECT_TRUE(calls.empty());
}

TEST_F(RouterTest, WrongArgumentKindIsRefusedAndRunsNothing) {
  struct Case {
    std::string_view message;
    Arg arg;
    std::string_view says;
  };
  // Each handler kind is paired with the two argument kinds it does not take. No conversion is
  // tried: the string "9" is refused where the integer 9 would be delivered. The `{}` entries
  // stand for sending no argument.
  const Case cases[] = {
      {"salir", 1, "takes no argument, got an integer"},
      {"salir", std::string("x"), "takes no argument, got a string"},
      {"lanzarAtaque", {}, "takes an integer, got no argument"},
      {"lanzarAtaque", std::string("9"), "takes an integer, got a string"},
      {"abrirFicha", {}, "takes a string, got no argument"},
      {"abrirFicha", 3, "takes a string, got an integer"},
  };
  for (const Case& c : cases) {
    // The cases share the same assertions, so the trace is what tells which pair failed.
    SCOPED_TRACE(std::string(c.message) + " / " + std::string(c.says));
    Status s = router.send(c.message, c.arg);
    ASSERT_FALSE(s.isOk());
    EXPECT_NE(s.message().find(c.message), std::string::npos) << s.message();
    EXPECT_NE(s.message().find(c.says), std::string::npos) << s.message();
  }
  EXPECT_TRUE(calls.empty());
}

TEST_F(RouterTest, RegisteringANameTwiceThrows) {
  EXPECT_THROW(router.reg("salir", [] {}), std::logic_error);
  // Another argument kind does not help here, because salir already has a no-argument handler and
  // such a handler shares its name with no other.
  EXPECT_THROW(router.reg("salir", [](int) {}), std::logic_error);
  EXPECT_THROW(router.reg("abrirFicha", [](const std::string&) {}), std::logic_error);
  router.regRelay("roster", "open", "abrirFicha");
  EXPECT_THROW(router.regRelay("roster", "open", "salir"), std::logic_error);
  // The refused registrations leave the earlier ones in place: salir can still be sent, and the
  // relay still maps to abrirFicha, not to salir.
  EXPECT_TRUE(router.send("salir").isOk());
  EXPECT_EQ(router.relayMessage("roster.open"), "abrirFicha");
}

TEST_F(RouterTest, OneNameMayTakeAnIntegerAndAStringAndTheArgumentPicks) {
  // SetUp already registered lanzarAtaque for an integer, so this adds a second handler under the
  // same name for the other kind.
  router.reg("lanzarAtaque",
             [this](const std::string& row) { calls.push_back("lanzarAtaque row " + row); });
  EXPECT_TRUE(router.send("lanzarAtaque", 25).isOk());
  EXPECT_TRUE(router.send("lanzarAtaque", std::string("Arma0")).isOk());
  EXPECT_EQ(calls, (Calls{"lanzarAtaque 25", "lanzarAtaque row Arma0"}));

  // With two handlers under the name, a send without an argument matches neither, and the refusal
  // lists both kinds.
  Status none = router.send("lanzarAtaque");
  ASSERT_FALSE(none.isOk());
  EXPECT_NE(none.message().find("takes an integer or a string, got no argument"), std::string::npos)
      << none.message();
  EXPECT_EQ(calls.size(), 2u);

  // Each kind still has one handler, and a no-argument handler shares its name with none.
  EXPECT_THROW(router.reg("lanzarAtaque", [](int) {}), std::logic_error);
  EXPECT_THROW(router.reg("lanzarAtaque", [](const std::string&) {}), std::logic_error);
  EXPECT_THROW(router.reg("lanzarAtaque", [] {}), std::logic_error);
  EXPECT_THROW(router.reg("salir", [](const std::string&) {}), std::logic_error);
  EXPECT_TRUE(router.send("salir").isOk());
}

TEST_F(RouterTest, RelayMethodsAreKnownByRelayAndMethod) {
  router.regRelay("getionPersonaje", "abrirPersonaje", "abrirFicha");
  EXPECT_TRUE(router.knowsRelay("getionPersonaje.abrirPersonaje"));
  // A relay is looked up by both halves joined with a dot; neither half is known alone.
  EXPECT_FALSE(router.knowsRelay("getionPersonaje"));
  EXPECT_FALSE(router.knowsRelay("abrirPersonaje"));
  EXPECT_EQ(router.relayMessage("getionPersonaje.abrirPersonaje"), "abrirFicha");
  // An unregistered method gives an empty message name, not an error.
  EXPECT_EQ(router.relayMessage("getionPersonaje.eliminar"), "");
}

// Home's five own buttons come before the list, so the buttons of its rows continue the numbering
// at 5. Stray and Open carry the same relay and differ in whether a row surrounds them. Moving or
// adding a button here shifts the indices the tests pass to tap.
constexpr std::string_view kRoster = R"({
  "templates": [ { "template": "sheetRow", "tag": "character", "children": [
    { "label": "" },
    { "column": [ { "row": [
      { "button": "Open", "onClick": { "relay": "roster.open" } },
      { "button": "Unknown", "onClick": { "relay": "roster.unknown" } }
    ] } ] }
  ] } ],
  "panels": [ { "panel": "home", "children": [
    { "button": "Stray", "onClick": { "relay": "roster.open" } },
    { "button": "Attack", "onClick": { "call": "lanzarAtaque", "arg": 9 } },
    { "button": "Exit", "onClick": { "call": "salir" } },
    { "button": "Answer", "onClick": { "ui": "confirm.yes" } },
    { "button": "Idle" },
    { "list": "rows", "template": "sheetRow" }
  ] } ]
})";

class RouterTriggerTest : public RouterTest {
 protected:
  void SetUp() override {
    // GoogleTest calls just the most derived SetUp, so without this line the handlers that fill
    // `calls` would not be registered.
    RouterTest::SetUp();
    router.regRelay("roster", "open", "abrirFicha");
    Status loaded =
        loadLayouts(scene, {ContentFile{"layouts/home.json", kRoster.data(), kRoster.size()}});
    // A failed load has to stop here, because the list parent is dereferenced next.
    ASSERT_TRUE(loaded.isOk()) << loaded.message();
    Element& list = *scene.listParent("rows");
    ASSERT_TRUE(scene.createRow(list, "Ann").isOk());
    ASSERT_TRUE(scene.createRow(list, "Zed").isOk());
  }

  // Activates home's button `index` as a user tap would.
  Status tap(std::size_t index) {
    // `at` throws on an index past the end, so a shortened layout fails the test instead of
    // reading out of bounds.
    const Element& button = *scene.fields("home").buttons.at(index);
    // The button goes along with its binding because a relay's argument, the row name, comes from
    // where the button sits.
    return router.trigger(button.onActivate(), button);
  }

  Scene scene;
};

TEST_F(RouterTriggerTest, RelaySendsItsMessageWithTheRowName) {
  // Buttons: Stray, Attack, Exit, Answer, Idle, then Open and Unknown of Ann and of Zed.
  EXPECT_TRUE(tap(7).isOk());
  // Index 7 is Zed's Open and 5 is Ann's. Tapping Zed first shows that the name comes from the
  // tapped button's own row and not from the order of the rows.
  EXPECT_TRUE(tap(5).isOk());
  EXPECT_EQ(calls, (Calls{"abrirFicha Zed", "abrirFicha Ann"}));
}

TEST_F(RouterTriggerTest, RelayOutsideARowIsRefused) {
  // Stray's relay is registered, so the missing row is the sole reason for the refusal.
  Status s = tap(0);
  ASSERT_FALSE(s.isOk());
  EXPECT_NE(s.message().find("roster.open"), std::string::npos) << s.message();
  EXPECT_NE(s.message().find("not on a row"), std::string::npos) << s.message();
  EXPECT_TRUE(calls.empty());
}

TEST_F(RouterTriggerTest, UnregisteredRelayOnARowIsRefused) {
  // Index 6 is Ann's Unknown: it has a row, but its relay was not registered.
  Status s = tap(6);
  ASSERT_FALSE(s.isOk());
  EXPECT_NE(s.message().find("roster.unknown"), std::string::npos) << s.message();
  EXPECT_TRUE(calls.empty());
}

TEST_F(RouterTriggerTest, CallsSendTheirArgumentAndOtherBindingsDoNot) {
  EXPECT_TRUE(tap(1).isOk());
  EXPECT_TRUE(tap(2).isOk());
  // Answer has a `ui` binding, which the router refuses by name. Idle, tapped next, has no binding
  // at all, and that counts as success with nothing sent.
  Status ui = tap(3);
  EXPECT_FALSE(ui.isOk());
  EXPECT_NE(ui.message().find("confirm.yes"), std::string::npos) << ui.message();
  EXPECT_TRUE(tap(4).isOk());
  EXPECT_EQ(calls, (Calls{"lanzarAtaque 9", "salir"}));
}

TEST_F(RouterTriggerTest, CallToAnUnknownHandlerIsRefused) {
  // This button has no parent; the refusal must come from the unknown name and not from a missing
  // row.
  Element button(ElementKind::Button);
  Status s = router.trigger(Binding{Binding::Kind::Call, "nadie", {}, "", ""}, button);
  ASSERT_FALSE(s.isOk());
  EXPECT_NE(s.message().find("nadie"), std::string::npos) << s.message();
}

}  // namespace
}  // namespace driftlog::engine
