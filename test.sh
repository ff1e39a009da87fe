#!/usr/bin/env bash
# Builds the project and runs every test.
#   ./test.sh              the suite, in build/
#   ./test.sh --sanitize   the suite again under AddressSanitizer and
#                          UndefinedBehaviorSanitizer, in build-sanitize/, and
#                          the search and command-line suites under
#                          ThreadSanitizer, in build-tsan/
#   ./test.sh --fuzz [S]   each libFuzzer target for S seconds (default 60),
#                          from the seeds in tests/fuzz/corpus, in build-fuzz/
#   ./test.sh --windows    the Windows build (mingw-w64) and its tests under
#                          Wine on a virtual display, in build-windows/ with
#                          a throwaway prefix
#   ./test.sh --lint       clang-format over the sources, the package waiter
#                          of scripts/ against a stand-in apt-get, no include
#                          of core/ climbing to a room above, the mutex
#                          annotations checked by a clang build, and
#                          clang-tidy's checks (.clang-tidy), in build-clang/
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure-packages.sh
source scripts/windows-build.sh
source scripts/native-build.sh

mode=${1:-}
case "$mode" in
    "")
        ensure_packages "${PIC_BUILD_PACKAGES[@]}"
        configure_native_build
        cmake --build build
        ctest --test-dir build --output-on-failure
        ;;
    --sanitize)
        ensure_packages "${PIC_BUILD_PACKAGES[@]}"
        export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
        export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
        export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
        cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPIC_SANITIZE=ON \
            -DPIC_WARNINGS_AS_ERRORS=ON
        cmake --build build-sanitize
        ctest --test-dir build-sanitize --output-on-failure
        export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
        cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPIC_SANITIZE_THREADS=ON \
            -DPIC_WARNINGS_AS_ERRORS=ON \
            -DPIC_BUILD_UI=OFF -DPIC_BUILD_BENCH=OFF
        cmake --build build-tsan
        # The registry reader runs on one thread; its 100 MB case outlasts
        # the program runner's limit in this build.
        GTEST_FILTER='-HostileUserReg.*' ctest --test-dir build-tsan --output-on-failure \
            -R '^(core|cli)$'
        ;;
    --lint)
        ensure_packages "${PIC_BUILD_PACKAGES[@]}" clang clang-format clang-tidy
        git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
        echo "clang-format: every source as the house style lays it out"
        tests/scripts/apt-lock-test.sh
        scripts/check-core-rooms.sh
        CXX=clang++ CC=clang cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Debug \
            -DPIC_WARNINGS_AS_ERRORS=ON \
            -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
        # The threads' code and its callers, where -Wthread-safety has a say.
        cmake --build build-clang --target pic_core pic_cli pic_form
        run-clang-tidy -p build-clang -quiet -j "$(nproc)" \
            "$PWD/(core|install|form|cli|ui|bench|app)/" >build-clang/clang-tidy.log 2>&1 ||
            {
                # A finding in a header comes once per source that includes
                # it, in colour: each is printed once, as plain text.
                sed 's/\x1b\[[0-9;]*m//g' build-clang/clang-tidy.log |
                    grep -E 'error:|warning:' | sort -u >&2
                exit 1
            }
        echo "clang-tidy: no finding"
        ;;
    --fuzz)
        seconds=${2:-60}
        ensure_packages cmake ninja-build clang libclang-rt-14-dev nlohmann-json3-dev
        CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DPIC_WARNINGS_AS_ERRORS=ON \
            -DPIC_FUZZ=ON -DPIC_BUILD_UI=OFF -DPIC_BUILD_TESTS=OFF -DPIC_BUILD_BENCH=OFF
        cmake --build build-fuzz
        mkdir -p build-fuzz/findings
        for target in lines values registry; do
            # New inputs go to the build folder's corpus; the seeds stay as they are.
            mkdir -p "build-fuzz/corpus/$target"
            echo "fuzz-$target: ${seconds} s"
            build-fuzz/bin/fuzz-$target -max_total_time="$seconds" -max_len=65536 \
                -artifact_prefix="build-fuzz/findings/$target-" -print_final_stats=1 \
                "build-fuzz/corpus/$target" "tests/fuzz/corpus/$target" 2>&1 | tail -n 12
        done
        ;;
    --windows)
        ensure_packages "${PIC_WINDOWS_PACKAGES[@]}"
        start_virtual_display
        start_wine_prefix
        build_windows
        ctest --test-dir build-windows --output-on-failure
        ;;
    --package)
        ensure_packages "${PIC_BUILD_PACKAGES[@]}" "${PIC_WINDOWS_PACKAGES[@]}" dpkg-dev file \
            lintian python3-debian desktop-file-utils appstream man-db bash-completion zsh fish \
            python3-pyatspi nsis
        # Built as Debian builds a package (packaging/build-deb.sh), kept
        # apart from build/, whose flags are the suite's. Two builds of one
        # commit give the same bytes.
        # The commit's time for every package of the run: build-deb.sh takes
        # it too, and strip stamps the setup program's copies with it.
        SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
        export SOURCE_DATE_EPOCH
        build_deb() { packaging/build-deb.sh "$1" -DPIC_WARNINGS_AS_ERRORS=ON; }
        # Two builds under two umasks, in two folders and two time zones.
        (umask 0022 && TZ=UTC build_deb build-package)
        version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-package/CMakeCache.txt)
        deb="pic-search-tool_${version}_amd64.deb"
        (umask 0002 && TZ=Pacific/Auckland build_deb build-package-again >/dev/null)
        cmp "build-package/packages/$deb" "build-package-again/packages/$deb" ||
            { echo "two builds of one commit give different packages" >&2; exit 1; }
        echo "two builds, in two folders, under two umasks and time zones, give the same $deb"
        # The README's own command, as a user runs it: warnings not errors.
        packaging/build-deb.sh build-package-readme >/dev/null
        cmp "build-package/packages/$deb" "build-package-readme/packages/$deb" ||
            { echo "the README's package command gives another $deb" >&2; exit 1; }
        echo "the README's package command gives the same $deb"
        # pic-search has the C++ runtime built in, but for a distribution
        # that turns it off to share its own.
        ! readelf -d build-package/bin/pic-search | grep -q 'NEEDED.*libstdc++' ||
            { echo "the package's pic-search loads the shared C++ runtime" >&2; exit 1; }
        cmake -S . -B build-package-shared-runtime -G Ninja -DCMAKE_BUILD_TYPE=None \
            -DPIC_STATIC_CXX_RUNTIME=OFF -DPIC_WARNINGS_AS_ERRORS=ON \
            -DPIC_BUILD_UI=OFF -DPIC_BUILD_TESTS=OFF -DPIC_BUILD_BENCH=OFF >/dev/null
        cmake --build build-package-shared-runtime --target pic-search >/dev/null
        readelf -d build-package-shared-runtime/bin/pic-search | grep -q 'NEEDED.*libstdc++' ||
            { echo "-DPIC_STATIC_CXX_RUNTIME=OFF still builds the C++ runtime in" >&2; exit 1; }
        echo "pic-search has the C++ runtime built in; -DPIC_STATIC_CXX_RUNTIME=OFF shares it"
        packaging/check-deb.sh "build-package/packages/$deb" build-package/bin/pic-search
        # A display for the installer's pages, which one check goes through.
        start_virtual_display
        start_wine_prefix
        build_windows
        cmake --build build-windows --target windows-installer
        setup="build-windows/packages/pic-search-tool-${version}-setup.exe"
        cp "$setup" build-windows/setup-first.exe
        cmake --build build-windows --target windows-installer >/dev/null
        cmp "$setup" build-windows/setup-first.exe ||
            { echo "the setup program built twice differs" >&2; exit 1; }
        echo "the setup program built twice is the same, byte for byte"
        packaging/check-windows-installer.sh \
            "build-windows/packages/pic-search-tool-${version}-setup.exe" "$version" \
            build-package/bin/pic-search build-windows/bin/pic_setup_licence_page.exe \
            "$(sed -n 's/^PIC_PUBLISHER:INTERNAL=//p' build-windows/CMakeCache.txt)"
        ;;
    *) echo "usage: $0 [--sanitize | --fuzz [SECONDS] | --windows | --package | --lint]" >&2
       exit 2 ;;
esac
