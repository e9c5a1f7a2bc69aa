#include <gtest/gtest.h>

#include "platform/process/Environment.h"

namespace vexo {
namespace {

// LC_ALL over LC_CTYPE over LANG, an empty one as if unset: the locale the
// terminal was set up for, as the C library would choose it.
TEST(Environment, TheLocalesNameIsTheFirstOfItsVariablesWithAValue) {
  struct Case {
    const char* all;
    const char* ctype;
    const char* lang;
    const char* name;
  };
  for (const Case& c :
       {Case{"", "", "", ""}, Case{"", "", "de_DE.UTF-8", "de_DE.UTF-8"}, Case{"", "C", "de_DE.UTF-8", "C"},
        Case{"xx_XX.ISO-8859-1", "C", "de_DE.UTF-8", "xx_XX.ISO-8859-1"},
        Case{"", "fr_FR.ISO-8859-15@euro", "", "fr_FR.ISO-8859-15@euro"}})
    EXPECT_EQ(LocaleName(c.all, c.ctype, c.lang), c.name) << c.all << " / " << c.ctype << " / " << c.lang;
}

}  // namespace
}  // namespace vexo
