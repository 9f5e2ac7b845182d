// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mail_settings_fields.h"

#include <gtest/gtest.h>

using namespace kurovane;

TEST(MailSettingsFields, SecurityByItsNameInAnyCase)
{
    EXPECT_EQ(SecurityIndex("none"), 0);
    EXPECT_EQ(SecurityIndex("StartTLS"), 1);
    EXPECT_EQ(SecurityIndex("TLS"), 2);
    EXPECT_EQ(SecurityIndex("ssl"), -1);
    EXPECT_EQ(SecurityIndex(""), -1);
}

// The port follows the encryption only while it is the usual one; a stored port out of range
// shows as the plain one.
TEST(MailSettingsFields, PortFollowsTheUsualOne)
{
    const struct {
        int port, previous, chosen, after;
    } cases[] = {
        {25, 0, 1, 587}, {587, 1, 2, 465}, {465, 2, 0, 25}, {2525, 0, 1, 2525}, {587, -1, 2, 587}, {25, 0, 0, 25},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PortAfterSecurityChange(c.port, c.previous, c.chosen), c.after)
            << c.port << " " << c.previous << "->" << c.chosen;
    EXPECT_EQ(PortToShow(0), 25);
    EXPECT_EQ(PortToShow(65536), 25);
    EXPECT_EQ(PortToShow(65535), 65535);
}
