# The two commands of the README: make play, make test (and make bench).
JOBS ?= $(shell nproc)
BUILD_TEST := build/test
BUILD_PLAY := build/play
BUILD_BENCH := build/bench
GAME_DIR := $(if $(XDG_DATA_HOME),$(XDG_DATA_HOME),$(HOME)/.local/share)/torvenia

.PHONY: play test bench deps clean

deps:
	@bash scripts/install-deps

$(BUILD_PLAY)/Makefile: CMakeLists.txt
	cmake -S . -B $(BUILD_PLAY) -DCMAKE_BUILD_TYPE=Release

play: deps
	cmake -S . -B $(BUILD_PLAY) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BUILD_PLAY) -j $(JOBS) --target torvenia torvenia-script
	@mkdir -p "$(GAME_DIR)"
	@cp data/TORVEN-S.DAT "$(GAME_DIR)/TORVEN-S.DAT"
	@if [ ! -e "$(GAME_DIR)/TRV95-U.DAT" ]; then $(BUILD_PLAY)/torvenia-script --dir "$(GAME_DIR)" --new-user-data; fi
	cd "$(GAME_DIR)" && "$(CURDIR)/$(BUILD_PLAY)/torvenia"

# The test build compiles the bench too (it does not run it), so a bench that
# no longer builds fails the tests.
test: deps
	cmake -S . -B $(BUILD_TEST) -DCMAKE_BUILD_TYPE=Debug -DTV_SANITIZE=ON -DTV_BENCH=ON >/dev/null
	cmake --build $(BUILD_TEST) -j $(JOBS)
	cd $(BUILD_TEST) && ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BUILD_BENCH) -DCMAKE_BUILD_TYPE=Release -DTV_BENCH=ON >/dev/null
	cmake --build $(BUILD_BENCH) -j $(JOBS) --target torvenia-bench
	$(BUILD_BENCH)/torvenia-bench

clean:
	rm -rf build
