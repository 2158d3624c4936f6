// The JS side of JsValue (JsValue.h): the values the program holds, each in
// a table slot counted by the JsValues that share it. Slots 0 to 3 hold
// undefined, null, true and false for good.
mergeInto(LibraryManager.library, {
    $JsValues: {
        values: [undefined, null, true, false],
        counts: [1, 1, 1, 1],
        free: [],
        encoded: null,
        // Made at the first use: this table is written out as text when the
        // program is built.
        decoder: null,
        encoder: null,
        toHandle: function(value) {
            if (value === undefined) return 0;
            if (value === null) return 1;
            if (value === true) return 2;
            if (value === false) return 3;
            var handle = JsValues.free.length ? JsValues.free.pop() : JsValues.values.length;
            JsValues.values[handle] = value;
            JsValues.counts[handle] = 1;
            return handle;
        },
        toValue: function(handle) {
            return JsValues.values[handle];
        }
    },

    halvex_js_acquire__deps: ['$JsValues'],
    halvex_js_acquire: function(handle) {
        ++JsValues.counts[handle];
    },

    halvex_js_release__deps: ['$JsValues'],
    halvex_js_release: function(handle) {
        if (--JsValues.counts[handle] === 0) {
            JsValues.values[handle] = undefined;
            JsValues.free.push(handle);
        }
    },

    halvex_js_string__deps: ['$JsValues'],
    halvex_js_string: function(bytes, size) {
        // The decoder turns bytes that are no UTF-8 into U+FFFD.
        JsValues.decoder = JsValues.decoder || new TextDecoder();
        return JsValues.toHandle(JsValues.decoder.decode(HEAPU8.subarray(bytes, bytes + size)));
    },

    halvex_js_number__deps: ['$JsValues'],
    halvex_js_number: function(value) {
        return JsValues.toHandle(value);
    },

    halvex_js_object__deps: ['$JsValues'],
    halvex_js_object: function() {
        return JsValues.toHandle({});
    },

    halvex_js_array__deps: ['$JsValues'],
    halvex_js_array: function() {
        return JsValues.toHandle([]);
    },

    halvex_js_global__deps: ['$JsValues'],
    halvex_js_global: function(name) {
        return JsValues.toHandle(globalThis[UTF8ToString(name)]);
    },

    halvex_js_module_property__deps: ['$JsValues'],
    halvex_js_module_property: function(name) {
        return JsValues.toHandle(Module[UTF8ToString(name)]);
    },

    halvex_js_bytes__deps: ['$JsValues'],
    halvex_js_bytes: function(data, size) {
        return JsValues.toHandle(new Uint8Array(HEAPU8.buffer, data, size));
    },

    halvex_js_get__deps: ['$JsValues'],
    halvex_js_get: function(handle, key) {
        return JsValues.toHandle(JsValues.values[handle][UTF8ToString(key)]);
    },

    halvex_js_get_index__deps: ['$JsValues'],
    halvex_js_get_index: function(handle, index) {
        return JsValues.toHandle(JsValues.values[handle][index]);
    },

    halvex_js_set__deps: ['$JsValues'],
    halvex_js_set: function(handle, key, value) {
        JsValues.values[handle][UTF8ToString(key)] = JsValues.values[value];
    },

    // how: 0 a method call, 1 a call of the value itself.
    halvex_js_invoke__deps: ['$JsValues'],
    halvex_js_invoke: function(handle, how, method, arguments_, count) {
        var target = JsValues.values[handle];
        var values = [];
        for (var i = 0; i < count; ++i)
            values.push(JsValues.values[HEAP32[(arguments_ >> 2) + i]]);
        var result = how === 0 ? target[UTF8ToString(method)].apply(target, values) : target.apply(undefined, values);
        return JsValues.toHandle(result);
    },

    halvex_js_truthy__deps: ['$JsValues'],
    halvex_js_truthy: function(handle) {
        return JsValues.values[handle] ? 1 : 0;
    },

    halvex_js_strictly_equal__deps: ['$JsValues'],
    halvex_js_strictly_equal: function(first, second) {
        return JsValues.values[first] === JsValues.values[second] ? 1 : 0;
    },

    halvex_js_as_number__deps: ['$JsValues'],
    halvex_js_as_number: function(handle) {
        return Number(JsValues.values[handle]);
    },

    // The program asks for the UTF-8 length first, then for the bytes.
    halvex_js_encode__deps: ['$JsValues'],
    halvex_js_encode: function(handle) {
        JsValues.encoder = JsValues.encoder || new TextEncoder();
        JsValues.encoded = JsValues.encoder.encode(String(JsValues.values[handle]));
        return JsValues.encoded.length;
    },

    halvex_js_take_encoded__deps: ['$JsValues'],
    halvex_js_take_encoded: function(destination) {
        HEAPU8.set(JsValues.encoded, destination);
        JsValues.encoded = null;
    }
});
