// Stands in for the player until it arrives: counts the pictures.
"use strict";
document.getElementById("wildrix-anzahl").textContent =
    document.querySelectorAll("script.wildrix-bild").length + " Bilder";
