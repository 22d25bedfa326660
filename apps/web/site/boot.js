//# allFunctionsCalledOnLoad
// The downloads the first frame waits for, started while the page's head is still being read: the wasm
// compiles as it arrives, the content and the layout cache come beside it, the fonts are decoded. page.js takes
// them over (window.vantorelLoads) once the scripts are in. The build writes this file into the page itself,
// so that nothing waits for a script file before the downloads start.
"use strict";

(() => {
  const build = window.vantorelBuild || {};
  const fileUrl = (name) => (build.files && build.files[name]) || name;
  const marks = {}; // when each part was in, in ms since the page's time origin (page.js adds its own)
  const mark = (name) => (value) => ((marks[name] = performance.now()), value);
  // What has come of the two large downloads, 0 to 1, for the progress bar page.js shows; `changed` is its
  // repaint, set once the page can show one.
  const progress = { wasm: 0, data: 0, changed: null };

  // A download read as it comes; `size` is the file's own size (the wire may carry less).
  async function counted(name, key, type) {
    const url = fileUrl(name);
    const response = await fetch(url, { credentials: "same-origin" });
    if (!response.ok) throw new Error(`${url}: ${response.status}`);
    const size = (build.sizes && build.sizes[url]) || Number(response.headers.get("content-length")) || 1;
    let got = 0;
    const body = response.body.pipeThrough(
      new TransformStream({
        transform(chunk, controller) {
          got += chunk.length;
          progress[key] = Math.min(1, got / size);
          if (progress.changed) progress.changed();
          controller.enqueue(chunk);
        },
      })
    );
    return new Response(body, { headers: { "content-type": type } });
  }
  // page.js handles a failure; until it is there, a failed download is no unhandled rejection.
  const held = (promise) => {
    promise.catch(() => {});
    return promise;
  };
  const font = '"DejaVu Sans Web"'; // the family of the page's @font-face rules
  const fonts = ["400", "700"].map((weight) => document.fonts.load(`${weight} 16px ${font}`));
  const layout = build.files && build.files["layout.cache"] ? fileUrl("layout.cache") : "";
  const loads = (window.vantorelLoads = {
    font,
    marks,
    progress,
    compiled: held(counted("vantorel.wasm", "wasm", "application/wasm").then((r) => WebAssembly.compileStreaming(r)).then(mark("compiled"))),
    content: held(counted("vantorel.data", "data", "application/octet-stream").then((r) => r.arrayBuffer()).then(mark("content"))),
    // The layout as the build cached it; without it the game builds the layout itself, only slower.
    layoutCache: layout
      ? fetch(layout).then((r) => (r.ok ? r.arrayBuffer() : null)).catch(() => null).then(mark("layoutCache"))
      : Promise.resolve(null),
    fonts: held(Promise.all(fonts).then(mark("fonts"))),
  });

  // The lock that keeps the game to one tab, and what the browser's storage holds, asked for here, before the
  // page's scripts run: their answers take a few trips to the browser each, beside the downloads. storage.js
  // comes just before this script, in the page itself too. page.js takes both over and answers their calls
  // (`calls`) from then on; a tab that is taking the game over from another asks for it there.
  const calls = {
    save: () => Promise.resolve(),
    stopped: (stolen) => (calls.stoppedBefore = stolen),
    tell: () => {},
    lasting: () => {},
  };
  const parts = window.vantorelParts;
  const tabs = parts.createTabLock({ save: () => calls.save(), stopped: (stolen) => calls.stopped(stolen) });
  const storage = parts.createStorage({ tell: (...a) => calls.tell(...a), lasting: (...a) => calls.lasting(...a) });
  let tried = null; // resolves to true when this tab has the game
  if (!sessionStorage.getItem("vantorel-take-over")) {
    tried = tabs.tryAcquire();
    tried.then((mine) => mine && storage.read({ lockedAtOnce: true }).then(mark("storageRead")));
  }
  storage.connect();
  loads.storage = { tabs, storage, tried, calls };
})();
