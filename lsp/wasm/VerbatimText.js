// @ts-check
// A JSON-RPC message's long text, taken out to go into the body as it
// stands: escaping it on this side and unescaping it on the server's would
// take longer than the rest of its reading. The Worker's host hands the
// server such a body with the text's place; Halvex's desktop client frames
// it with a Halvex-Verbatim header. Joined before the Worker's host into its
// script, and a module of the desktop client's.
const halvexVerbatim = (function () {
  'use strict';

  // A text from this many characters.
  const verbatimFrom = 1 << 16;
  const placeholder = '\u0000halvex-verbatim\u0000';
  const placed = JSON.stringify(placeholder);

  /**
   * What holds the text of a didOpen or of a didChange's longest change,
   * where long. One with a lone surrogate is left to JSON.stringify, which
   * escapes it for the server to refuse, as it refuses it escaped; an
   * encoder would make it U+FFFD.
   * @param {any} message
   * @returns {{ text: string } | null}
   */
  function longText(message) {
    const params = message && message.params;
    /** @type {{ text: string } | null} */
    let holder = null;
    /** @param {any} candidate */
    const consider = function (candidate) {
      if (candidate && typeof candidate.text === 'string' && candidate.text.length >= verbatimFrom &&
          typeof candidate.text.isWellFormed === 'function' && candidate.text.isWellFormed() &&
          (holder === null || candidate.text.length > holder.text.length)) {
        holder = candidate;
      }
    };
    if (params && typeof params === 'object') {
      consider(params.textDocument);
      if (Array.isArray(params.contentChanges)) {
        params.contentChanges.forEach(consider);
      }
    }
    return holder;
  }

  /**
   * The message's JSON before its long text, the text, and the JSON after
   * it, the text's quotes in the JSON either side; or null where it has
   * none, or where another string stands as the placeholder does (it ends in
   * a quote and the placeholder's text): then the text goes escaped.
   * @param {any} message
   * @returns {[string, string, string] | null}
   */
  function pieces(message) {
    const holder = longText(message);
    if (holder === null) {
      return null;
    }
    const text = holder.text;
    holder.text = placeholder;
    let around;
    try {
      around = JSON.stringify(message);
    } catch {
      return null;
    } finally {
      holder.text = text;
    }
    const at = typeof around === 'string' ? around.indexOf(placed) : -1;
    if (at < 0 || around.indexOf(placed, at + 1) >= 0) {
      return null;
    }
    return [around.slice(0, at + 1), text, around.slice(at + placed.length - 1)];
  }

  return { pieces };
})();

if (typeof module === 'object' && module.exports) {
  module.exports = halvexVerbatim;
}
