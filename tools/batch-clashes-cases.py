#!/usr/bin/env python3
"""Cases of tools/batch-clashes: batches of two small files, and whether the check names a clash."""
import importlib.machinery
import importlib.util
import pathlib
import sys
import tempfile
import unittest

HERE = pathlib.Path(__file__).resolve().parent
loader = importlib.machinery.SourceFileLoader("batch_clashes", str(HERE / "batch-clashes"))
spec = importlib.util.spec_from_loader("batch_clashes", loader)
batch_clashes = importlib.util.module_from_spec(spec)
loader.exec_module(batch_clashes)

# (what, first file, second file, the clash named or None)
CASES = [
    ("overloads in unnamed namespaces",
     "namespace kite {\nnamespace {\nint scaled(int v) { return v * 2; }\n}\n}\n",
     "namespace kite {\nnamespace {\nfloat scaled(float v) { return v / 2; }\n}\n}\n", "scaled"),
    ("static functions", "static void reset() {}\n", "static int reset(int) { return 0; }\n",
     "reset"),
    ("constants in unnamed namespaces", "namespace {\nconstexpr const char* kWho = \"A\";\n}\n",
     "namespace {\nconst std::string kWho(\"B\");\n}\n", "kWho"),
    ("pointers to functions", "namespace {\nvoid (*listener)(int) = nullptr;\n}\n",
     "static void (*listener)(float);\n", "listener"),
    ("a macro left defined", "#define SCALE(x) ((x) * 2)\nint a = SCALE(1);\n",
     "int b = SCALE(2);\n", "macro SCALE"),
    ("a macro undefined after use", "#define SCALE(x) ((x) * 2)\nint a = SCALE(1);\n#undef SCALE\n",
     "int SCALE(int);\n", None),
    ("a using-declaration and a type", "namespace {\nusing bench::Backend;\n}\n",
     "namespace {\nenum class Backend\n{\n    Noop\n};\n}\n", "Backend"),
    ("one entity named by two using-declarations", "namespace {\nusing bench::Backend;\n}\n",
     "namespace {\nusing bench::Backend;\n}\n", None),
    ("a using-directive outside functions", "using namespace kite;\n", "int a;\n",
     "using namespace kite"),
    ("a using-directive inside a function", "void f()\n{\n    using namespace std::chrono;\n}\n",
     "int a;\n", None),
    ("members of one name in two classes",
     "namespace kite {\nvoid Sprite::draw() {}\nstatic_assert(true, \"\");\n}\n",
     "namespace kite {\nvoid Label::draw() {}\n}\n", None),
    ("names inside function bodies", "void Sprite::draw()\n{\n    static int calls = 0;\n}\n",
     "void Label::draw()\n{\n    static int calls = 0;\n}\n", None),
    ("macros called at namespace scope", "namespace {\nBENCHMARK(BM_A);\n}\n",
     "namespace {\nBENCHMARK(BM_B);\n}\n", None),
    ("names in comments and strings",
     "// static int helper();\nconst char* t = \"static int helper\";\n",
     "namespace {\nint helper() { return 1; }\n}\n", None),
]


class BatchClashes(unittest.TestCase):
    def test_cases(self):
        for what, first, second, clash in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                folder = pathlib.Path(folder)
                (folder / "A.cpp").write_text(first)
                (folder / "B.cpp").write_text(second)
                batch = folder / "unity_0_cxx.cxx"
                batch.write_text(
                    f'#include "{folder / "A.cpp"}"\n\n#include "{folder / "B.cpp"}"\n')
                found = batch_clashes.clashes_in(batch)
                if clash is None:
                    self.assertEqual(found, [])
                else:
                    self.assertEqual(len(found), 1, found)
                    self.assertIn(clash, found[0])


if __name__ == "__main__":
    sys.exit(unittest.main())
