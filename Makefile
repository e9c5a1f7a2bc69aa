# The two commands: `make run` builds and starts VEXO-NODE, `make test` builds and runs every test.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan

.PHONY: run test build build-asan unit-test asan-test bench clean

run: build
	./$(BUILD)/vexonode

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

# The sanitizer build uses clang, which also builds the fuzz targets.
build-asan:
	CXX=clang++ cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVEXONODE_SANITIZE=ON -DVEXONODE_FUZZ=ON >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)

unit-test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

asan-test: build-asan
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) -E '^terminal\.'

test: unit-test asan-test

bench: build
	./$(BUILD)/bench_keywait
	./$(BUILD)/bench_slowlink

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
