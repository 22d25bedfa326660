//# allFunctionsCalledOnLoad
// The picture atlas: fetched once the first frame is on screen, so that it never holds the game back. Until it
// is in, draw() leaves the pictures out and their tiles stand alone.
"use strict";
(() => {
  let image = null;
  let started = false;
  const atlas = {
    loadedMs: 0, // when the image was ready, for the tests
    load(url, onReady) {
      if (started) return;
      started = true;
      const img = new Image();
      img.decoding = "async";
      img.onload = () => {
        image = img;
        atlas.loadedMs = performance.now();
        onReady();
      };
      img.onerror = () => console.warn(`vantorel: the pictures (${url}) did not load; playing on without them`);
      // After the frame that is being painted now.
      setTimeout(() => { img.src = url; }, 0);
    },
    ready: () => image !== null,
    draw(ctx, sx0, sy0, sx1, sy1, x0, y0, x1, y1, alpha) {
      if (!image || sx1 <= sx0 || sy1 <= sy0) return;
      const before = ctx.globalAlpha;
      ctx.globalAlpha = alpha;
      ctx.imageSmoothingEnabled = true;
      ctx.imageSmoothingQuality = "high";
      ctx.drawImage(image, sx0, sy0, sx1 - sx0, sy1 - sy0, x0, y0, x1 - x0, y1 - y0);
      ctx.globalAlpha = before;
    },
  };
  window.vantorelAtlas = atlas;
})();
