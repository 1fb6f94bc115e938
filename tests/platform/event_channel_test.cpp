// Channels and claim chains: listeners in connection order, the scoped connection that
// goes with its component, gone listeners skipped, changes during a raise, and a listener
// that throws stopped alone.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/event_channel.hpp"
#include "support/test_world.hpp"

namespace qf {
namespace {

/// A listening component: keeps its connections as members, as game components do.
class Ear : public Component {
public:
    // Holds the listener's lifetime: dropping a Connection from here ends the listening, and
    // destroying the component drops them all.
    std::vector<Connection> connections;
    static void reflect(TypeBuilder<Ear>& /*t*/) {}
};

class EventChannelTest : public ::testing::Test {
protected:
    // Runs before each test on the one global registry, so in a single process the same type is
    // added again for every test.
    void SetUp() override { TypeRegistry::global().add<Ear>("Ear"); }
    Ear* ear(const std::string& name) { return world.runtime.createObject(name)->addComponent<Ear>(); }
    /// Connects `who` so that each raise writes "<name> <value>" to `heard`.
    void hearWith(Ear& who, Channel<int>& channel) {
        // The lambda keeps a reference to `who`, so it must not run once the component is gone.
        // Storing the connection in that same component ties the two lifetimes together.
        who.connections.push_back(channel.connect(who, [this, &who](int value) {
            heard.push_back(who.gameObject().name() + " " + std::to_string(value));
        }));
    }

    // The listeners write into `heard` through the fixture, while the channels are locals of the
    // tests and so are gone before either member is destroyed.
    testing::TestWorld world;
    std::vector<std::string> heard;
};

TEST_F(EventChannelTest, ListenersHearInConnectionOrderUntilTheirComponentGoes) {
    Channel<int> channel("test");
    Ear* a = ear("A");
    Ear* b = ear("B");
    // B is connected first although A was created first, so the two possible orders give different
    // results.
    hearWith(*b, channel);
    hearWith(*a, channel);
    channel.raise(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"B 1", "A 1"})) << "connection order, not scene order";

    // Destroying only marks the object until the frame ends; without the frame below, the count of
    // one listener could not be expected yet.
    world.runtime.destroy(b->gameObject());
    world.frames(1);  // the removal happens at the end of the frame
    channel.raise(2);
    EXPECT_EQ(heard.back(), "A 2");
    EXPECT_EQ(channel.listenerCount(), 1u) << "the destroyed component's connection went with it";

    // Here the component lives on and only its connection is dropped. The size stays at 3: "B 1",
    // "A 1" and "A 2".
    a->connections.clear();
    channel.raise(3);
    EXPECT_EQ(heard.size(), 3u) << "a dropped connection hears nothing";
}

TEST_F(EventChannelTest, AListenerWhoseComponentIsGoneIsSkippedEvenIfItsConnectionLivesOn) {
    Channel<int> channel("test");
    Ear* gone = ear("Gone");
    // The connection is kept in a local instead of in the component, so destroying the object does
    // not disconnect it. That leaves a live connection with a dead owner, the one case where the
    // channel itself has to skip the listener.
    Connection held = channel.connect(*gone, [this](int) { heard.push_back("gone"); });
    world.runtime.destroy(gone->gameObject());
    world.frames(1);
    channel.raise(1);
    EXPECT_TRUE(heard.empty());
    // The connection's state follows the channel and not the component: the skipped listener still
    // counts as connected.
    EXPECT_TRUE(held.connected());
}

TEST_F(EventChannelTest, ChangesDuringARaiseTakeEffectAsTheHeaderSays) {
    Channel<int> channel("test");
    Ear* a = ear("A");
    Ear* b = ear("B");
    Ear* late = ear("Late");
    // A drops B and connects Late while the channel is raising.
    a->connections.push_back(channel.connect(*a, [&](int value) {
        // A notes the value first, then changes the list of listeners from inside its own call. B
        // has not had its turn yet, so dropping it must already count in this raise.
        heard.push_back("A " + std::to_string(value));
        b->connections.clear();
        // The check keeps the second raise from connecting Late again, which would give it two
        // entries for each later value.
        if (late->connections.empty()) hearWith(*late, channel);
    }));
    // B has to be connected after A, or it would have heard the value before A could drop it.
    hearWith(*b, channel);
    channel.raise(1);
    EXPECT_EQ(heard, std::vector<std::string>{"A 1"}) << "B dropped before its turn; Late waits for the next raise";
    // The second raise finds A and Late but no B. Late is connected by now, so it hears 2 and
    // never hears 1.
    channel.raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"A 1", "A 2", "Late 2"}));
}

TEST_F(EventChannelTest, AThrowingListenerIsLoggedAndTheOthersStillHear) {
    // The capture has to exist before the raise, since the raise writes the entries checked below.
    testing::LogCapture log;
    Channel<int> channel("scoreChanged");
    Ear* thrower = ear("Thrower");
    // The throwing listener is connected first, so "After 7" shows that the exception did not end
    // the raise or reach its caller.
    thrower->connections.push_back(channel.connect(*thrower, [](int) { throw std::runtime_error("boom"); }));
    Ear* after = ear("After");
    hearWith(*after, channel);
    channel.raise(7);
    EXPECT_EQ(heard, std::vector<std::string>{"After 7"});
    EXPECT_TRUE(log.has(LogLevel::Error, "scoreChanged")) << "the log names the event";
    // The entry also carries the path of the listener's object, so a log reader can tell which
    // listener failed.
    EXPECT_TRUE(log.has(LogLevel::Error, "/Thrower"));
}

TEST_F(EventChannelTest, AClaimChainAsksInOrderUntilOneClaims) {
    struct Case {
        // `asked` holds the positions of the listeners that were called, counted from 0. With
        // answers 0, 1, 0 the second one claims, so positions 0 and 1 are asked and 2 is missing.
        std::vector<int> answers;  ///< 0 declines, 1 claims, 2 throws; one listener each
        bool claimed;
        std::vector<int> asked;
        const char* reason;
    };
    const Case cases[] = {
        {{}, false, {}, "nobody listens: nothing claimed"},
        {{0, 0}, false, {0, 1}, "all decline: every listener asked"},
        {{0, 1, 0}, true, {0, 1}, "the second claims: the third is not asked"},
        {{2, 1}, true, {0, 1}, "a listener that throws claims nothing and the next is asked"},
    };
    testing::LogCapture log;
    for (const Case& c : cases) {
        ClaimChain<int> chain("hit");
        Ear* listener = ear("Listener");
        std::vector<int> asked;
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            // The index and the answer are copied, because the loop variable changes before the
            // chain is raised; `asked` is shared by reference so that every listener writes to one
            // list.
            listener->connections.push_back(chain.connect(*listener, [&asked, i, answer = c.answers[i]](int) {
                // The position is recorded before the throw, so a listener that throws still shows
                // up as asked.
                asked.push_back(static_cast<int>(i));
                if (answer == 2) throw std::runtime_error("boom");
                return answer == 1;
            }));
        }
        EXPECT_EQ(chain.raise(0), c.claimed) << c.reason;
        EXPECT_EQ(asked, c.asked) << c.reason;
        // The listener goes at the end of this frame, while its chain and the list it writes to
        // are still in scope, and the next case starts with a new object.
        world.runtime.destroy(listener->gameObject());
        world.frames(1);
    }
}

TEST_F(EventChannelTest, AConnectionThatOutlivesItsChannelIsHarmless) {
    // Declared outside the block so that it is still there after the channel has been destroyed.
    Connection held;
    {
        Channel<int> channel("short");
        Ear* a = ear("A");
        held = channel.connect(*a, [](int) {});
        EXPECT_TRUE(held.connected());
    }
    // The end of the channel is enough to make the connection report itself as not connected;
    // nobody called disconnect.
    EXPECT_FALSE(held.connected());
    held.disconnect();  // nothing to do, nothing to crash
}

}  // namespace
}  // namespace qf
