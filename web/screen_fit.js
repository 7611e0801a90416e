// The screen's size on the page: the largest whole zoom of its pixels that fits the room it
// has, crisp; where not even one pixel per CSS pixel fits (a phone narrower than the screen),
// shrunk smoothly to fit.
(function (page) {
  'use strict';
  // The CSS scale of a width x height screen in a room of roomWidth x roomHeight CSS pixels.
  function screenScale(width, height, roomWidth, roomHeight) {
    const fit = Math.min(roomWidth / width, roomHeight / height);
    return fit >= 1 ? Math.floor(fit) : fit;
  }

  // Keeps `canvas` at its fitting size within `room` as the page changes size; returns a function
  // that fits it again, for when the program changes the canvas's own size.
  function keepScreenFitted(canvas, room) {
    const fit = () => {
      if (canvas.width === 0 || canvas.height === 0) return;
      const scale = screenScale(canvas.width, canvas.height, room.clientWidth, room.clientHeight);
      canvas.style.width = `${canvas.width * scale}px`;
      canvas.style.height = `${canvas.height * scale}px`;
      canvas.classList.toggle('shrunk', scale < 1);
    };
    window.addEventListener('resize', fit);
    fit();
    return fit;
  }

  page.keepScreenFitted = keepScreenFitted;
})(self.TrellinPage ??= {});
