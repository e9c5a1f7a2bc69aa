# The two commands: `make run` builds and starts VEXO-NODE, `make test` builds and runs every test.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
# Release builds without the tests: what `make install` and `make package` ship.
RELEASE_BUILD ?= build-release
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: run test build build-asan unit-test asan-test format-check format bench fuzz release install package screenshots clean

run: build
	./$(BUILD)/vexonode

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXONODE_WERROR=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# The sanitizer build uses clang, which also builds the fuzz targets.
build-asan:
	CXX=clang++ cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVEXONODE_SANITIZE=ON -DVEXONODE_FUZZ=ON \
	  -DVEXONODE_WERROR=ON >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)

unit-test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The tmux suites run on the plain build; one whole questionnaire in a real
# terminal also runs under the sanitizers.
asan-test: build-asan
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -E '^terminal\.'
	cd $(ASAN_BUILD) && ctest --output-on-failure -R '^terminal\.full_run$$'

test: format-check unit-test asan-test

# The sources as .clang-format lays them out; `make format` rewrites them so.
SOURCES = $(shell find src tests fuzz bench -name '*.cpp' -o -name '*.h')
format-check:
	@clang-format --dry-run --Werror $(SOURCES) && echo "format-check: $(words $(SOURCES)) files as .clang-format lays them out"

format:
	clang-format -i $(SOURCES)

# Every fuzz target for FUZZ_SECONDS each (not part of test).
FUZZ_SECONDS ?= 60
fuzz: build-asan
	sh fuzz/run-all.sh $(ASAN_BUILD) $(FUZZ_SECONDS)

bench: build
	./$(BUILD)/bench_keywait
	./$(BUILD)/bench_render
	./$(BUILD)/bench_slowlink
	./$(BUILD)/bench_footprint

release:
	cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
	cmake --build $(RELEASE_BUILD) -j $(JOBS)

# make install PREFIX=/usr DESTDIR=stage
install: release
	DESTDIR="$(DESTDIR)" cmake --install $(RELEASE_BUILD) --prefix "$(PREFIX)" --strip

# The Debian package, in $(RELEASE_BUILD)/package.
package: release
	cd $(RELEASE_BUILD) && cpack -G DEB

# The README's pictures in docs/ (needs tmux and ansilove).
screenshots: build
	tools/screenshots.sh ./$(BUILD)/terminal_probe docs

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(RELEASE_BUILD)
