namespace Vellmora { int placeholder_game = 0; }
