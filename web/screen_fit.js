// The screen's size on the page, counted in the display's own (device) pixels: the largest whole
// number of them for each pixel of the screen that fits the room it has, drawn pixelated, so
// that every line of the screen stays sharp at any pixel ratio; where not even one device pixel
// a pixel fits, shrunk smoothly to fit. A screen made small by a phone held sideways gets a line
// saying that the game is made for portrait (the page shows it while <html> is "sideways").
(function (page) {
  'use strict';
  // How a width x height screen shows in a room of roomWidth x roomHeight CSS pixels on a
  // display of `pixelRatio` device pixels a CSS pixel: its CSS scale, and whether that is a
  // whole number of device pixels.
  function screenScale(width, height, roomWidth, roomHeight, pixelRatio) {
    const fit = Math.min(roomWidth * pixelRatio / width, roomHeight * pixelRatio / height);
    if (fit < 1) return {scale: fit / pixelRatio, whole: false};
    return {scale: Math.floor(fit) / pixelRatio, whole: true};
  }

  // Keeps `canvas` at its fitting size within `room` as the room or the pixel ratio changes;
  // returns a function that fits it again, for when the program changes the canvas's own size.
  // Each fit names on the canvas the window it was made for (data-fitted-window, "WxH@RATIO"):
  // once that is the window's own size, what the page shows is final for it.
  function keepScreenFitted(canvas, room) {
    const root = document.documentElement;
    const fitInRoom = (again) => {
      if (canvas.width === 0 || canvas.height === 0) return;
      const pixelRatio = window.devicePixelRatio || 1;
      const {scale, whole} = screenScale(canvas.width, canvas.height, room.clientWidth, room.clientHeight, pixelRatio);
      canvas.style.width = `${canvas.width * scale}px`;
      canvas.style.height = `${canvas.height * scale}px`;
      canvas.classList.toggle('shrunk', !whole);
      const sideways = room.clientWidth > room.clientHeight && (scale < 1 || matchMedia('(pointer: coarse)').matches);
      const turned = root.classList.contains('sideways') !== sideways;
      root.classList.toggle('sideways', sideways);
      // The portrait line, shown or hidden, changes the room: fitted again at once for it.
      if (turned && !again) return fitInRoom(true);
      canvas.dataset.fittedWindow = `${window.innerWidth}x${window.innerHeight}@${pixelRatio}`;
    };
    const fit = () => fitInRoom(false);
    new ResizeObserver(fit).observe(room);
    window.addEventListener('resize', fit);
    fit();
    return fit;
  }

  page.keepScreenFitted = keepScreenFitted;
})(self.TrellinPage ??= {});
