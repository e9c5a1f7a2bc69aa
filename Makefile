# The two commands: `make run` builds VEXO-NODE and starts it, `make test` builds
# and runs every test. Each first installs what it needs (tools/dependencies.sh),
# after a line that says so; VEXONODE_NO_INSTALL=1 prints the apt-get line and
# stops instead. Every other target installs nothing: plain `make` builds the
# program, its tests, benchmarks and probes where what they need is there.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
# Release builds without the tests: what `make install` and `make package` ship.
RELEASE_BUILD ?= build-release
PREFIX ?= /usr/local
DESTDIR ?=
# The options `make run` and `make try-door` give the program: make run ARGS=--monochrome
ARGS ?=
NEEDS = bash tools/dependencies.sh
CHECK = bash tools/dependencies.sh --no-install
PROGRAM_NEEDS = $(NEEDS) run
# Where each ctest run keeps its log, for the last line of `make test`.
LOGS = test-logs

.PHONY: build run test build-asan unit-test terminal-test ship-test asan-test format-check layer-check \
	shell-check format bench fuzz program release install uninstall package screenshots try-door clean

build:
	@$(CHECK) build
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXONODE_WERROR=ON -DBUILD_TESTING=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# The program alone, in the same build directory as the tests when they are
# there already; make ends as the program did (tools/run.sh).
run: program
	@exec sh tools/run.sh "$$PPID" $(BUILD)/vexonode $(ARGS)

# The program alone; what it needs is installed (make run) or checked (make try-door).
program:
	@$(PROGRAM_NEEDS)
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXONODE_WERROR=ON \
	  -DBUILD_TESTING=OFF >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target vexonode

# The sanitizer build uses clang, which also builds the fuzz targets.
build-asan:
	@$(CHECK) test
	CXX=clang++ cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVEXONODE_SANITIZE=ON -DVEXONODE_FUZZ=ON \
	  -DVEXONODE_WERROR=ON -DBUILD_TESTING=ON >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# Each kind of test on the plain build: the GoogleTest tests (whole batch runs
# of the program among them), the tmux suites in a real terminal, and what
# ships (install, manual page, package, completion, pictures).
unit-test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -L '^unit$$' -O $(LOGS)/unit.log

terminal-test: build
	cd $(BUILD) && ctest --output-on-failure -L '^terminal$$' -O $(LOGS)/terminal.log

ship-test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -L '^ship$$' -O $(LOGS)/ship.log

# Under the sanitizers: the unit tests, each fuzz target's fixed run, and one
# whole questionnaire in a real terminal.
asan-test: build-asan
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -L '^(unit|fuzz)$$' -O $(LOGS)/unit.log
	cd $(ASAN_BUILD) && ctest --output-on-failure -R '^terminal\.full_run$$' -O $(LOGS)/terminal.log

# Ends with one line: what passed, over the checks and every ctest run.
test:
	@$(NEEDS) test
	@rm -rf $(BUILD)/$(LOGS) $(ASAN_BUILD)/$(LOGS)
	$(MAKE) format-check layer-check shell-check unit-test terminal-test ship-test asan-test
	@bash tools/test-summary.sh $(BUILD)/$(LOGS)/*.log $(ASAN_BUILD)/$(LOGS)/*.log

# The sources as .clang-format lays them out; `make format` rewrites them so.
SOURCES = $(shell find src tests fuzz bench -name '*.cpp' -o -name '*.h')
format-check:
	@clang-format --dry-run --Werror $(SOURCES) && echo "format-check: $(words $(SOURCES)) files as .clang-format lays them out"

format:
	clang-format -i $(SOURCES)

# The includes of src/ run one way, as tools/layers.txt (docs/ARCHITECTURE.md's
# "Layers") allows them.
layer-check:
	@bash tools/check-layers.sh

# Every shell script as shellcheck would have it, following what each sources.
SCRIPTS = $(wildcard tests/terminal/*.sh tests/door/*.sh tests/ship/*.sh tools/*.sh fuzz/*.sh doc/examples/*) .ci/run
shell-check:
	@shellcheck -x -P SCRIPTDIR $(SCRIPTS) && echo "shell-check: $(words $(SCRIPTS)) scripts as shellcheck has them"

# The open-ended search: every fuzz target for FUZZ_SECONDS each, its finds kept
# in $(ASAN_BUILD)/fuzz-corpus for the next run (make test runs a fixed set).
FUZZ_SECONDS ?= 60
fuzz: build-asan
	sh fuzz/run-all.sh $(ASAN_BUILD) $(FUZZ_SECONDS)

# The costs, and how much of its colours' contrast each screen keeps on a terminal.
# Every one runs; it fails afterwards when one of them has a goal not met.
bench: build
	@status=0; \
	for bench in bench_keywait bench_render bench_slowlink bench_footprint; do \
	  echo "./$(BUILD)/$$bench"; ./$(BUILD)/$$bench || status=1; \
	done; \
	VEXONODE_FIGURES=1 ./$(BUILD)/unit_tests --gtest_brief=1 --gtest_filter='Contrast.*' || status=1; \
	[ $$status = 0 ] || echo "bench: a goal is not met"; \
	exit $$status

release:
	@$(CHECK) run
	cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
	cmake --build $(RELEASE_BUILD) -j $(JOBS)

# make install PREFIX=/usr DESTDIR=stage; make uninstall with the same two.
install: release
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE_BUILD) --prefix "$(PREFIX)" --strip

uninstall: release
	DESTDIR="$(DESTDIR)" bash tools/uninstall.sh $(RELEASE_BUILD) "$(PREFIX)"

# The Debian package, in $(RELEASE_BUILD)/package.
package: release
	@$(CHECK) package
	cd $(RELEASE_BUILD) && cpack -G DEB

# The README's pictures in docs/ (needs tmux and ansilove).
screenshots: build
	@$(CHECK) test
	tools/screenshots.sh ./$(BUILD)/terminal_probe docs

# The door for a caller on this machine: a drop file, a listener and a telnet
# client (doc/examples/try-door; it needs socat and telnet).
try-door: PROGRAM_NEEDS = $(CHECK) door
try-door: program
	@sh doc/examples/try-door $(BUILD)/vexonode $(ARGS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(RELEASE_BUILD)
