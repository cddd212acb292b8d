// SPDX-License-Identifier: GPL-2.0-or-later
// Writes the digests of the x87's results for every table of
// extended_real_cases.h, the contents of extended_real_digests.inc, which the
// targets without the x87 check their extended reals against. Run on x86:
//   build/extended_real_table > tests/extended_real_digests.inc
#include <cinttypes>
#include <cstdio>

#include "extended_real_cases.h"

int main() {
    if constexpr (!extended_cases::haveX87) {
        std::fputs("extended_real_table: long double is not the x87's extended real here; run it on x86\n", stderr);
        return 1;
    }
    std::puts("// SPDX-License-Identifier: GPL-2.0-or-later");
    std::puts("// Made by tests/extended_real_table.cpp from the x87's results: do not edit.");
    extended_cases::forEachTable<extended_cases::X87>([](const extended_cases::Table& table, auto caseOf) {
        extended_cases::Digests digests;
        for (std::size_t i = 0; i < table.size; ++i) {
            extended_cases::Results results;
            caseOf(i, results);
            digests.add(results);
        }
        std::printf("{\"%.*s\",\n {", static_cast<int>(table.name.size()), table.name.data());
        const std::vector<std::uint64_t> blocks = digests.finish();
        for (std::size_t k = 0; k < blocks.size(); ++k) {
            std::printf("%s0x%016" PRIx64 "U,", k % 4 == 0 ? "\n  " : " ", blocks[k]);
        }
        std::puts("}},");
    });
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}
