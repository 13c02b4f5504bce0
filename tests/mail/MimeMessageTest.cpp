#include "mail/MimeMessage.h"
#include <gtest/gtest.h>
TEST(MimeMessage, Builds) { CMimeMessage m; EXPECT_EQ(m.GetLineLength(), 76); }
