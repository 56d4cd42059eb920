/* lumo language plugin: Deutsch. The framework's own texts and number words are German. */
if (window.lumo) lumo.ms.lang = "de";
