namespace Vellmora { int placeholder_content = 0; }
