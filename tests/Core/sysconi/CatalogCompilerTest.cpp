#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "FcatTestSupport.h"

using namespace fcattest;

namespace {

TEST(CatalogSource, RefusesMistakesWithTheirLine) {
  struct Case { const char* source; const char* error; };
  const Case kCases[] = {
      {"symbolic a X\nsymbolic a Y\n", "case:2: attribute a declared twice"},
      {"symbolic a X X\n", "case:1: value X listed twice"},
      {"numeric n 5 1\n", "case:1: lower bound above upper bound"},
      {"numeric n 1\n", "case:1: numeric: expected a name, a lower and an upper bound"},
      {"numeric n 1 99999999999\n", "case:1: numeric: expected a name, a lower and an upper bound"},
      {"symbolic a X\nrule 3 L : b X\n", "case:2: undeclared attribute b"},
      {"symbolic a X\nrule 3 L : a Y\n", "case:2: attribute a has no value Y"},
      {"symbolic a X\nrule 4 L : a X\n", "case:2: rule: expected the type 1, 2 or 3, a label and \":\""},
      {"symbolic a X\nrule 3 L a X\n", "case:2: rule: \":\" expected after the label"},
      {"symbolic a X\nrule 3 L :\n", "case:2: rule without conditions"},
      {"symbolic a X\nrule 3 L : a\n", "case:2: condition on a holds no value"},
      {"numeric n 1 9\nrule 3 L : n 5..4\n", "case:2: invalid range 5..4"},
      {"numeric n 1 9\nrule 3 L : n ..\n", "case:2: invalid range .."},
      {"symbolic a X Y\nrule 3 L : a X\nrule 3 M : a X\n", "case:3: the rule of line 2 has the same conditions"},
      {"symbolic a | X\n", "case:1: \"|\" is not allowed as a name"},
      {"symbolic a \"X\n", "case:1: unterminated quoted text"},
      {"  symbolic a X\n", "case:1: an indented line continues no statement"},
      {"attribute a X\n", "case:1: unknown statement attribute"},
      {"label A A\n", "case:1: label A declared twice"},
      {"label A\n", "case:1: label A needs at least one rule in the catalog"},
  };
  for (const auto& c : kCases) {
    std::string error;
    EXPECT_FALSE(FromSource(c.source, &error)) << c.source;
    EXPECT_EQ(error, c.error) << c.source;
  }
}

TEST(CatalogSource, ReadsRangesQuotesAndContinuations) {
  std::string error;
  auto detector = FromSource(
      "numeric n 1 9   # bounds\n"
      "symbolic \"odd name\" \"!not a mark\" !gone \"semi;colon\"\n"
      "rule 2 L : n ..3 7 9.. ; \"odd name\" \"!not a mark\"\n"
      "   \"semi;colon\"\n"
      "rule 1 M : \"odd name\" gone\n",
      &error);
  ASSERT_TRUE(detector) << error;
  EXPECT_EQ(AllRules(detector), (std::vector<std::string>{"L: n{-2147483648..3,7..7,9..2147483647} "
                                                          "odd name{!not a mark,semi;colon}",
                                                          "M: odd name{gone}"}));
  auto odd = detector->getNamedAttribute("odd name")->toSymbolicAtrribute();
  bool available = true;
  EXPECT_EQ(odd->getSymbol(1, available), "gone");
  EXPECT_FALSE(available);
  EXPECT_EQ(odd->getSymbol(0, available), "!not a mark");
  EXPECT_TRUE(available);
}

int RunTool(const std::vector<std::string>& args, std::string& errors) {
  char path[] = "/tmp/fcat-compiler-stderr-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fd, 2);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  close(fd);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  errors = text.str();
  unlink(path);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CatalogCompiler, WritesTheCatalogOrExplainsWhyNot) {
  char dir[] = "/tmp/fcat-compiler-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string source = std::string(dir) + "/good.fcs";
  const std::string bad = std::string(dir) + "/bad.fcs";
  const std::string output = std::string(dir) + "/good.fcat";
  std::ofstream(source) << "symbolic A V1 !V2\nrule 1 L : A V2\n";
  std::ofstream(bad) << "symbolic A V1\nrule 1 L : A V2\n";
  std::string errors;
  EXPECT_EQ(RunTool({CATALOG_COMPILER, source, output}, errors), 0) << errors;
  std::ifstream in(output, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), Bytes().s("FCAT 2.1").s("A").s("V1").s("T").s("V2").s("F").s("|").s("|").s("|").s("L")
                             .s("|").s("|").ints({0, 1, 1, 3, -1, 1, 4, 5, -1}).data);

  EXPECT_EQ(RunTool({CATALOG_COMPILER, bad, std::string(dir) + "/bad.fcat"}, errors), 1);
  EXPECT_EQ(errors, bad + ":2: attribute A has no value V2\n");
  EXPECT_NE(access((std::string(dir) + "/bad.fcat").c_str(), F_OK), 0);
  EXPECT_EQ(RunTool({CATALOG_COMPILER, std::string(dir) + "/missing.fcs", output}, errors), 1);
  EXPECT_EQ(RunTool({CATALOG_COMPILER, source}, errors), 2);

  unlink(source.c_str());
  unlink(bad.c_str());
  unlink(output.c_str());
  rmdir(dir);
}

}  // namespace
