s/\([.>]\)physics()/\1System<engine::PhysicsWorld>()/g
s/\([.>]\)tweens()/\1System<engine::TweenManager>()/g
s/\([.>]\)ui()/\1System<engine::UISystem>()/g
s/\([.>]\)audio()/\1System<engine::AudioSystem>()/g
s/\([.>]\)prefs()/\1System<engine::PreferenceStore>()/g
s/\([.>]\)web()/\1System<engine::WebClient>()/g
s/\([.>]\)host()/\1System<engine::HostBridge>()/g
