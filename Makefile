# Varnoth — the two commands are `make run` and `make test`.
SHELL := /bin/bash
BUILD := build
JOBS ?= $(shell nproc)

.PHONY: prueba-asan prueba-tsan fuzz sala run test instalar documento cpp arte bench pruebas-cpp pruebas-unitarias pruebas-navegador pruebas-escritorio servir tipos clean

run: instalar documento cpp
	@bash scripts/ejecutar.sh

test: instalar documento cpp
	@bash scripts/probar.sh

instalar:
	@bash scripts/instalar.sh

documento:
	@node tools/documento/construir.mjs

$(BUILD)/cmake/CMakeCache.txt:
	@cmake -S . -B $(BUILD)/cmake -DCMAKE_BUILD_TYPE=Release >/dev/null

cpp: $(BUILD)/cmake/CMakeCache.txt documento
	@cmake --build $(BUILD)/cmake -j $(JOBS)

tipos:
	@npx tsc --noEmit -p tsconfig.json

pruebas-cpp: cpp
	@cd $(BUILD)/cmake && ctest --output-on-failure -j $(JOBS)

pruebas-unitarias:
	@npx vitest run --project unitarias

pruebas-navegador: documento
	@npx vitest run --project navegador

pruebas-escritorio: cpp
	@bash tests/escritorio/correr.sh

# Paints the landscapes and icons again from the classic plan.
arte: cpp
	@bash scripts/arte.sh

bench: instalar documento cpp
	@bash scripts/bench.sh

# A room server for friends on this machine (scripts/sala.sh HOST for others).
sala: instalar cpp
	@bash scripts/sala.sh

servir: documento
	@node tools/documento/servir.mjs

clean:
	rm -rf $(BUILD)

# The host under AddressSanitizer + UBSan or ThreadSanitizer, and its fuzzers.
prueba-asan: instalar documento
	@bash scripts/saneado.sh address

prueba-tsan: instalar documento
	@bash scripts/saneado.sh thread

fuzz: instalar documento
	@bash scripts/fuzz.sh

# The rules library's tests under AddressSanitizer and UndefinedBehaviorSanitizer.
.PHONY: prueba-reglas-asan
prueba-reglas-asan:
	@cmake -S . -B $(BUILD)/reglas-asan -DVARNOTH_PIEZAS=server -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS="-O1 -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" >/dev/null
	@cmake --build $(BUILD)/reglas-asan -j $(JOBS)
	@cd $(BUILD)/reglas-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)
