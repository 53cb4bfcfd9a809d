// The keys waiting for the panel: pastes gathered into one text, ended by
// their end marker or a quiet second.
#include "host/tty/KeyQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using host::tty::Key;
using host::tty::KeyQueue;
using Clock = KeyQueue::Clock;

Key key(Key::Kind kind, std::string text = "")
{
    Key k;
    k.kind = kind;
    k.text = std::move(text);
    return k;
}

std::vector<Key> taken(KeyQueue& queue)
{
    std::vector<Key> keys;
    while (!queue.Empty())
        keys.push_back(queue.Take());
    return keys;
}

TEST(KeyQueueTest, APasteIsOneTextAndNothingInItActs)
{
    KeyQueue queue;
    Clock::time_point now = Clock::now();
    for (const Key& k : {key(Key::Text, "a"), key(Key::PasteBegin), key(Key::Text, "one"),
             key(Key::Enter, "\r"), key(Key::Escape), key(Key::PasteBegin), key(Key::Tab, "\t"),
             key(Key::Text, "two"), key(Key::PasteEnd), key(Key::Enter, "\r")})
        queue.Add(k, now);
    std::vector<Key> keys = taken(queue);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].text, "a");
    // The start marker inside the paste is text, Escape does nothing, the
    // line break is a blank and the tab, a control, is left out.
    EXPECT_EQ(keys[1].kind, Key::Text);
    EXPECT_EQ(keys[1].text, "one [200~two");
    EXPECT_EQ(keys[2].kind, Key::Enter);
    EXPECT_EQ(queue.MillisecondsToWait(now), -1);
}

TEST(KeyQueueTest, APasteWithoutItsEndEndsAfterAQuietSecond)
{
    KeyQueue queue;
    Clock::time_point now = Clock::now();
    queue.Add(key(Key::PasteBegin), now);
    queue.Add(key(Key::Text, "abc"), now + std::chrono::milliseconds(500));
    EXPECT_TRUE(queue.Empty());
    // A second from the last of it, not from its start.
    EXPECT_EQ(queue.MillisecondsToWait(now + std::chrono::milliseconds(1000)), 500);
    queue.Tick(now + std::chrono::milliseconds(1000));
    EXPECT_TRUE(queue.Empty());
    queue.Tick(now + std::chrono::milliseconds(1500));
    queue.Add(key(Key::Enter, "\r"), now + std::chrono::milliseconds(1600));
    std::vector<Key> keys = taken(queue);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].text, "abc");
    EXPECT_EQ(keys[1].kind, Key::Enter);
}

} // namespace
