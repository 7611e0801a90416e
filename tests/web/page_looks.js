// How a part of the page looks to a person: whether it shows, where, whether its text fits its
// box, how large the text is; and the contrast of two CSS colours, as WCAG counts it.

// `selector`'s element as laid out now, or null where it is not shown at all.
export function lookAt(page, selector) {
  return page.evaluate((selector) => {
    const element = document.querySelector(selector);
    if (!element || element.getClientRects().length === 0) return null;
    const box = element.getBoundingClientRect();
    const style = getComputedStyle(element);
    return {
      left: box.left, right: box.right, top: box.top, bottom: box.bottom,
      text: element.innerText.replace(/\s+/g, ' ').trim(),
      overflows: element.scrollWidth > element.clientWidth,
      fontPx: parseFloat(style.fontSize),
      color: style.color,
    };
  }, selector);
}

// Whether `look` is wholly inside a viewport `width` wide, its text unclipped and readable.
export function readableWithin(look, width) {
  return look !== null && look.left >= 0 && look.right <= width && !look.overflows && look.fontPx >= 14;
}

function luminance(color) {
  const [r, g, b] = color.match(/[\d.]+/g).slice(0, 3).map((part) => {
    const value = Number(part) / 255;
    return value <= 0.03928 ? value / 12.92 : ((value + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

// The contrast ratio of two colours written as rgb(r, g, b).
export function contrast(one, other) {
  const [light, dark] = [luminance(one), luminance(other)].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}
